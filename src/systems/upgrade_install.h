#pragma once
// Installs the player's pending upgrades, one every 120 updates of held fire.

#include <cstdint>

#include "storage/world.h"

/// Updates of held fire that install one pending upgrade (the progress gauge fills over them).
inline constexpr std::int32_t frames_per_install = 120;

void upgrade_install_system(World& world);
