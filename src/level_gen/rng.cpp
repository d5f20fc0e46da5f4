#include "level_gen/rng.h"

#include <bit>
#include <cassert>

namespace {

using u64 = std::uint64_t;

constexpr u64 golden_ratio = 0x9e3779b97f4a7c13ULL;

void mix(std::array<u64, 8>& w) {
    auto& [a, b, c, d, e, f, g, h] = w;
    // clang-format off: the eight rounds read best as a table
    a -= e;
    f ^= h >> 9;
    h += a;
    b -= f;
    g ^= a << 9;
    a += b;
    c -= g;
    h ^= b >> 23;
    b += c;
    d -= h;
    a ^= c << 15;
    c += d;
    e -= a;
    b ^= d >> 14;
    d += e;
    f -= b;
    c ^= e << 20;
    e += f;
    g -= c;
    d ^= f >> 17;
    f += g;
    h -= d;
    e ^= g << 14;
    g += h;
    // clang-format on
}

// The memory word that bits 3..10 of x select.
u64 lookup(const std::array<u64, 256>& memory, u64 x) { return memory[(x >> 3) & 255]; }

// One step of a batch: i is the slot written, j the slot half a memory away.
void step(Isaac64& rng, u64 mixed, std::size_t i, std::size_t j) {
    const u64 x = rng.memory[i];
    rng.a = mixed + rng.memory[j];
    const u64 y = lookup(rng.memory, x) + rng.a + rng.b;
    rng.memory[i] = y;
    rng.b = lookup(rng.memory, y >> 8) + x;
    rng.results[i] = rng.b;
}

// Fills results with the next 256 values.
void next_batch(Isaac64& rng) {
    rng.b += ++rng.c;
    for (std::size_t i = 0; i < 256; i += 4) {
        const std::size_t j = (i + 128) & 255;
        step(rng, ~(rng.a ^ (rng.a << 21)), i, j);
        step(rng, rng.a ^ (rng.a >> 5), i + 1, j + 1);
        step(rng, rng.a ^ (rng.a << 12), i + 2, j + 2);
        step(rng, rng.a ^ (rng.a >> 33), i + 3, j + 3);
    }
    rng.remaining = 256;
}

}  // namespace

Isaac64 isaac64_unseeded() {
    Isaac64 rng;
    std::array<u64, 8> w;
    w.fill(golden_ratio);
    for (int i = 0; i < 4; ++i) mix(w);
    for (std::size_t i = 0; i < 256; i += 8) {
        mix(w);
        for (std::size_t k = 0; k < 8; ++k) rng.memory[i + k] = w[k];
    }
    next_batch(rng);
    return rng;
}

std::uint64_t next_u64(Isaac64& rng) {
    if (rng.remaining == 0) next_batch(rng);
    return rng.results[--rng.remaining];
}

std::uint32_t next_u32(Isaac64& rng) { return static_cast<std::uint32_t>(next_u64(rng)); }

float unit(Isaac64& rng) {
    const std::uint32_t mantissa = next_u32(rng) & 0x007FFFFFu;
    return std::bit_cast<float>(0x3F800000u | mantissa) - 1.0f;
}

float uniform(Isaac64& rng, float a, float b) {
    const float u = unit(rng);
    const float scaled = (b - a) * u;
    return a + scaled;
}

std::int32_t uniform_int(Isaac64& rng, std::int32_t a, std::int32_t b) {
    const std::uint32_t range = static_cast<std::uint32_t>(b) - static_cast<std::uint32_t>(a);
    assert(range != 0);
    // Draws at or above zone would favour the low residues.
    const std::uint32_t zone = 0xFFFFFFFFu - (0xFFFFFFFFu % range);
    std::uint32_t v = next_u32(rng);
    while (v >= zone) v = next_u32(rng);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + v % range);
}
