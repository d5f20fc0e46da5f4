#pragma once
// The file names of the sounds a rule noted, for comparing with a list.

#include <string>
#include <vector>

#include "systems/started_sounds.h"

inline std::vector<std::string> sound_files(const StartedSounds& sounds) {
    std::vector<std::string> files;
    for (const SoundHandle& sound : sounds) files.emplace_back(file_of(sound));
    return files;
}
