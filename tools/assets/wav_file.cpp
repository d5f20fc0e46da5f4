/*
 * Saves samples as a WAV file: open, header, samples, close, with a failure at any stage ending in
 * an exception. The little-endian SDL writers give the same bytes on every host.
 */
#include "wav_file.h"

#include <SDL.h>

#include <stdexcept>

namespace {

constexpr std::uint16_t channels = 1;
constexpr std::uint16_t bits_per_sample = 16;
constexpr std::uint16_t block_align = channels * bits_per_sample / 8;

// The array of five includes the terminating zero, which is not written.
bool write_tag(SDL_RWops* file, const char (&tag)[5]) { return SDL_RWwrite(file, tag, 4, 1) == 1; }

// The one place the RIFF/WAVE layout is spelled out: a 'fmt ' chunk for plain
// PCM followed by the header of the 'data' chunk.
bool write_riff_header(SDL_RWops* file, std::uint32_t data_bytes) {
    // The && chain fixes the field order and stops at the first failed write. The RIFF size leaves
    // out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the data header
    // make 36, so two samples (4 bytes) give 40.
    return write_tag(file, "RIFF") && SDL_WriteLE32(file, 36 + data_bytes) && write_tag(file, "WAVE") &&
           write_tag(file, "fmt ") && SDL_WriteLE32(file, 16) && SDL_WriteLE16(file, 1) &&
           SDL_WriteLE16(file, channels) && SDL_WriteLE32(file, sample_rate) &&
           SDL_WriteLE32(file, sample_rate * block_align) && SDL_WriteLE16(file, block_align) &&
           SDL_WriteLE16(file, bits_per_sample) && write_tag(file, "data") && SDL_WriteLE32(file, data_bytes);
}

bool write_samples(SDL_RWops* file, const std::vector<std::int16_t>& samples) {
    for (const std::int16_t sample : samples)
        if (!SDL_WriteLE16(file, static_cast<Uint16>(sample))) return false;
    return true;
}

}  // namespace

void save_wav(const std::vector<std::int16_t>& samples, const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
    if (file == nullptr) throw std::runtime_error("cannot open " + path + ": " + SDL_GetError());
    const auto data_bytes = static_cast<std::uint32_t>(samples.size() * block_align);
    const bool written = write_riff_header(file, data_bytes) && write_samples(file, samples);
    // Closing happens even after a failed write, to release the handle, and its result counts
    // because buffered data may fail only now.
    const bool closed = SDL_RWclose(file) == 0;
    if (!written || !closed) throw std::runtime_error("cannot write " + path + ": " + SDL_GetError());
}
