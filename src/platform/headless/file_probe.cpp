/*
 * Judges picture and sound files from their bytes alone, each call reading the whole file into
 * memory and keeping nothing afterwards. A PNG goes through a chunk walk that checks checksums and
 * rebuilds a clean ending, then through stb_image for the pixels; the size is taken from that same
 * full decode. A wave is never decoded: its chunks are walked until the sound data begin, and the
 * format fields met on the way decide the answer. An empty optional is the one sign of failure,
 * with no reason given.
 */
#include "platform/headless/file_probe.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace headless {

namespace {

using Bytes = std::vector<unsigned char>;

// An empty file gives an empty vector, not nullopt, so callers must check the size before they
// index.
std::optional<Bytes> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes bytes{std::istreambuf_iterator<char>(in), {}};
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::uint32_t big32(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}
std::uint32_t little32(const unsigned char* p) {
    return std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
}
std::uint16_t little16(const unsigned char* p) { return static_cast<std::uint16_t>(p[1] << 8 | p[0]); }

// CRC-32 as PNG uses it, one table lookup per byte. The table is built once, on the first call.
std::uint32_t crc32(const unsigned char* data, std::size_t size) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xffu] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

// The file as libpng reads it, for a decoder that checks less and wants
// more: libpng refuses a critical chunk (upper-case first letter) whose
// checksum is wrong, where the decoder below checks no checksum; and libpng
// is done once the image data are, where the decoder wants an IEND chunk.
// So: nothing when a critical chunk's checksum is wrong, else the signature
// and every whole chunk up to IEND, then IEND.
std::optional<Bytes> as_libpng_reads(const Bytes& png) {
    static constexpr unsigned char iend[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
    // Starts behind the 8 signature bytes; the caller has checked that they are there, which also
    // keeps the copy below within the file.
    std::size_t at = 8;
    // A chunk takes 12 bytes besides its data: length, type and checksum, 4 each.
    while (at + 12 <= png.size()) {
        const std::uint32_t length = big32(&png[at]);
        // Subtracting from the size cannot wrap, since the loop condition left at least 12 bytes;
        // adding a huge claimed length to the offset could. A chunk cut short ends the walk and is
        // left out.
        if (length > png.size() - at - 12) break;
        const unsigned char* type = &png[at + 4];
        // Bit 0x20 is the ASCII case bit: clear in the 'I' of IHDR (0x49), set in the 't' of tEXt
        // (0x74).
        const bool critical = (type[0] & 0x20) == 0;
        // The checksum covers the type and the data but not the length field, hence length + 4
        // bytes from the type on.
        if (critical && crc32(type, length + 4) != big32(&png[at + 8 + length])) return std::nullopt;
        // The file's own IEND is not copied, because one is appended below in every case; bytes
        // after it are dropped.
        if (std::memcmp(type, "IEND", 4) == 0) break;
        at += 12 + std::size_t{length};
    }
    Bytes read(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(at));
    read.insert(read.end(), std::begin(iend), std::end(iend));
    return read;
}

}  // namespace

std::optional<PicturePixels> png_pixels(const std::string& path) {
    const std::optional<Bytes> file = read_file(path);
    static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!file || file->size() < 8 || std::memcmp(file->data(), signature, 8) != 0) return std::nullopt;
    const std::optional<Bytes> png = as_libpng_reads(*file);
    // stb_image takes the length as an int, so a larger buffer is refused before the cast.
    if (!png || png->size() > 0x7fffffffu) return std::nullopt;
    const auto length = static_cast<int>(png->size());
    PicturePixels picture;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file stores; `channels` only receives the file's own
    // count.
    stbi_uc* pixels =
        stbi_load_from_memory(png->data(), length, &picture.width, &picture.height, &channels, 4);
    if (pixels == nullptr) return std::nullopt;
    // Widened to size_t before multiplying, so that the byte count is not computed in int. The
    // pixels are copied because stb_image's buffer has to go back through its own free.
    picture.rgba.assign(pixels, pixels + std::size_t{4} * static_cast<std::size_t>(picture.width) *
                                             static_cast<std::size_t>(picture.height));
    stbi_image_free(pixels);
    return picture;
}

// Costs a full decode, so that a size is given only for a picture whose pixels can be had too.
std::optional<PictureSize> png_size(const std::string& path) {
    const std::optional<PicturePixels> picture = png_pixels(path);
    if (!picture) return std::nullopt;
    return PictureSize{picture->width, picture->height};
}

std::optional<std::uint16_t> wav_format(const std::string& path) {
    const std::optional<Bytes> wav = read_file(path);
    if (!wav || wav->size() < 12) return std::nullopt;
    const unsigned char* b = wav->data();
    if (std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) return std::nullopt;

    std::optional<std::uint16_t> format;
    std::uint16_t block_align = 0;
    // Each step needs a whole 8-byte chunk header, the name and the length; running out of chunks
    // before the sound data means no answer.
    for (std::size_t at = 12; at + 8 <= wav->size();) {
        const std::uint32_t length = little32(b + at + 4);
        const std::size_t available = wav->size() - at - 8;
        if (std::memcmp(b + at, "fmt ", 4) == 0) {
            if (length < 16 || available < 16) return std::nullopt;
            const unsigned char* f = b + at + 8;
            const std::uint16_t tag = little16(f);
            const std::uint16_t channels = little16(f + 2);
            const std::uint32_t rate = little32(f + 4);
            const std::uint16_t bits = little16(f + 14);
            block_align = little16(f + 12);
            // A frame must have room for one sample per channel, bits rounded up to bytes: 24-bit
            // stereo needs 2 * 3 = 6.
            if (channels == 0 || rate == 0 || block_align < channels * ((bits + 7) / 8)) return std::nullopt;
            if (tag == 1 && bits == 8) {
                format = 0x0008;  // AUDIO_U8
            } else if (tag == 1 && bits == 16) {
                format = 0x8010;  // AUDIO_S16LSB
            } else if (tag == 1 && (bits == 24 || bits == 32)) {
                format = 0x8020;  // AUDIO_S32LSB: SDL widens 24-bit samples
            } else if (tag == 3 && bits == 32) {
                format = 0x8120;  // AUDIO_F32LSB
            } else {
                return std::nullopt;
            }
        } else if (std::memcmp(b + at, "data", 4) == 0) {
            // Returned before the length check below, which is what lets a cut-short data chunk
            // pass. If no format chunk came first, `format` is still empty and the wave counts as
            // unplayable.
            return format;  // SDL keeps the whole frames of a cut-short chunk
        }
        if (length > available) return std::nullopt;
        // An odd-sized chunk is followed by a pad byte: length 5 moves on by 8 + 5 + 1 = 14.
        at += 8 + std::size_t{length} + (length & 1u);
    }
    return std::nullopt;
}

}  // namespace headless
