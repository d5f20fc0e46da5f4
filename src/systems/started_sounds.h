#pragma once
// The sounds the rules start, as data: a rule notes a sound here instead of
// playing it, so an update does the same whether anyone listens or not, and
// the program that ran it decides what is heard.

#include <vector>

#include "assets/handles.h"

/// The sounds started during one update, in the order the rules started them.
using StartedSounds = std::vector<SoundHandle>;

/// Notes that `sound` starts now. An empty handle starts nothing and is not noted.
inline void note_sound(StartedSounds& started, const SoundHandle& sound) {
    if (sound) started.push_back(sound);
}
