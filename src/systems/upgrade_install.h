#pragma once
// Installs the player's pending upgrades, one every 120 updates of held fire.

#include <cstdint>

#include "storage/world.h"
#include "systems/started_sounds.h"

/// Updates of held fire that install one pending upgrade (the progress gauge fills over them).
inline constexpr std::int32_t frames_per_install = 120;

/// Notes the sound of each installation it completes in `sounds`.
void upgrade_install_system(World& world, StartedSounds& sounds);
