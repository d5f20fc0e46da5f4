#pragma once
// Whether a picture or a sound file would load, learnt without SDL: the
// headless back end of a build that has no SDL (the WebAssembly simulator)
// answers with these what SDL_image and SDL_LoadWAV answer elsewhere. They
// know the formats the game's files are in: PNG pictures and RIFF/WAVE
// sounds of PCM or float samples.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace headless {

struct PictureSize {
    int width = 0;
    int height = 0;
};

/// The size of the PNG picture in `path`, or nothing when the file is
/// missing or is not a whole PNG (bad signature or chunk checksum, or image
/// data that does not decode to every row).
std::optional<PictureSize> png_size(const std::string& path);

/// A PNG picture decoded: bytes R, G, B, A per pixel, rows top first.
struct PicturePixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

/// The pixels of the PNG picture in `path`, or nothing where png_size gives
/// nothing.
std::optional<PicturePixels> png_pixels(const std::string& path);

/// SDL's audio format code (AUDIO_U8, AUDIO_S16LSB, AUDIO_S32LSB or
/// AUDIO_F32LSB) of the wave in `path`, or nothing when the file is missing
/// or not a playable wave. Like SDL, a cut-short data chunk keeps the whole
/// sample frames it holds.
std::optional<std::uint16_t> wav_format(const std::string& path);

}  // namespace headless
