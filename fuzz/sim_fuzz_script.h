#pragma once
// The sim fuzz target's inputs as key scripts, shared by the target and by
// the tools that play its corpus in other builds of kestrix-sim.
//
// Bytes to script: each instruction starts with one byte b.
//   b < 0x80: hold the keys of b's low five bits (W, A, S, D, fire) for
//             1 + (next byte % 90) updates;
//   b >= 0x80 with bit 0x40: a tiny screen, 1 + next % 16 by 1 + next % 8
//             (below 10 x 5 a collision grid cell is 0 pixels wide);
//   otherwise: a screen of 1 + (two bytes % 8000) by 1 + (two bytes % 8000).
// Missing bytes at the end read as 0.

#include <cstddef>
#include <cstdint>
#include <string>

namespace sim_fuzz {

/// Passes of the frame loop each input is played for.
inline constexpr std::uint64_t passes = 400;

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    unsigned next() { return at_ < size_ ? data_[at_++] : 0u; }
    unsigned next16() { return next() << 8 | next(); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

inline std::string keys_word(unsigned mask) {
    static constexpr char letters[] = {'W', 'A', 'S', 'D', 'F'};
    std::string word;
    for (unsigned bit = 0; bit < 5; ++bit) {
        if (mask & (1u << bit)) word += letters[bit];
    }
    return word.empty() ? "-" : word;
}

/// The key script the bytes stand for (see above).
inline std::string script_from_bytes(const std::uint8_t* data, std::size_t size) {
    Bytes bytes(data, size);
    std::string text;
    std::uint64_t update = 0;
    while (!bytes.done() && update < passes) {
        const unsigned b = bytes.next();
        const std::string at = std::to_string(update) + " ";
        if (b < 0x80) {
            text += at + keys_word(b & 31u) + "\n";
            update += 1 + bytes.next() % 90;
        } else if (b & 0x40) {
            const unsigned width = 1 + bytes.next() % 16;
            text += at + "size " + std::to_string(width) + " " + std::to_string(1 + bytes.next() % 8) + "\n";
        } else {
            const unsigned width = 1 + bytes.next16() % 8000;
            text +=
                at + "size " + std::to_string(width) + " " + std::to_string(1 + bytes.next16() % 8000) + "\n";
        }
    }
    return text;
}

}  // namespace sim_fuzz
