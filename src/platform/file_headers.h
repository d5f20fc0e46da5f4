#pragma once
// What a picture's or a sound's header claims, read before anything is
// decoded, so that a small file claiming an enormous picture or hours of
// sound is refused instead of exhausting memory.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

/// The largest picture side accepted whatever the renderer allows.
inline constexpr std::int64_t max_picture_side = 16384;
/// The longest sound accepted.
inline constexpr std::int64_t max_sound_seconds = 600;

struct PictureSize {
    std::int64_t width, height;
};

namespace file_headers {

inline std::uint32_t big_endian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
inline std::uint32_t little_endian32(const unsigned char* p) {
    return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
}

}  // namespace file_headers

/// The size a PNG header claims; nothing when `head` (the first bytes of a
/// file) is not the start of a PNG.
inline std::optional<PictureSize> png_size(std::span<const unsigned char> head) {
    static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (head.size() < 24) return std::nullopt;
    for (std::size_t i = 0; i < 8; ++i) {
        if (head[i] != signature[i]) return std::nullopt;
    }
    const unsigned char* ihdr = head.data() + 12;
    if (ihdr[0] != 'I' || ihdr[1] != 'H' || ihdr[2] != 'D' || ihdr[3] != 'R') return std::nullopt;
    return PictureSize{file_headers::big_endian32(head.data() + 16),
                       file_headers::big_endian32(head.data() + 20)};
}

/// The largest side accepted for a renderer whose textures may be
/// `renderer_max` pixels a side (0 when it does not say).
inline std::int64_t picture_side_limit(std::int64_t renderer_max) {
    return renderer_max > 0 && renderer_max < max_picture_side ? renderer_max : max_picture_side;
}

/// Seconds of sound a RIFF WAVE header claims (its data chunk's size over
/// the format's bytes per second); nothing when `head` is not a wave file
/// or its format and data chunks are not both within `head`.
inline std::optional<double> wave_seconds(std::span<const unsigned char> head) {
    using file_headers::little_endian32;
    if (head.size() < 12) return std::nullopt;
    const unsigned char* p = head.data();
    if (p[0] != 'R' || p[1] != 'I' || p[2] != 'F' || p[3] != 'F' || p[8] != 'W' || p[9] != 'A' ||
        p[10] != 'V' || p[11] != 'E') {
        return std::nullopt;
    }
    std::optional<std::uint32_t> bytes_per_second;
    std::optional<std::uint32_t> data_size;
    std::size_t at = 12;
    while (at + 8 <= head.size() && !(bytes_per_second && data_size)) {
        const unsigned char* chunk = p + at;
        const std::uint32_t size = little_endian32(chunk + 4);
        const bool is_format = chunk[0] == 'f' && chunk[1] == 'm' && chunk[2] == 't' && chunk[3] == ' ';
        const bool is_data = chunk[0] == 'd' && chunk[1] == 'a' && chunk[2] == 't' && chunk[3] == 'a';
        if (is_format && at + 20 <= head.size()) bytes_per_second = little_endian32(chunk + 16);
        if (is_data) data_size = size;
        at += 8 + std::size_t{size} + (size & 1u);  // chunks are padded to an even size
    }
    if (!bytes_per_second || !data_size || *bytes_per_second == 0) return std::nullopt;
    return static_cast<double>(*data_size) / static_cast<double>(*bytes_per_second);
}
