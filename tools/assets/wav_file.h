#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Sample rate of every sound the game plays.
inline constexpr int sample_rate = 44100;

/// Writes mono 16-bit PCM at `sample_rate` as a RIFF WAVE file through SDL's
/// file I/O; throws std::runtime_error naming the file on failure.
void save_wav(const std::vector<std::int16_t>& samples, const std::string& path);
