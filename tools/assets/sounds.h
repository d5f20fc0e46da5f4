#pragma once
// The game's nine sounds, synthesised in code.

#include <cstdint>
#include <string>
#include <vector>

/// One sound file and the function that makes its samples.
struct SoundFile {
    std::string file;
    std::vector<std::int16_t> (*make)();
};

/// Every sound the game opens, in a fixed order. "scilence.wav" is a real
/// name the game asks for, next to "silence.wav"; both are silent.
const std::vector<SoundFile>& all_sounds();
