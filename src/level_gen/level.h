#pragma once
// The whole level, decided before the first frame from a fixed random state.

#include <cstddef>

#include "storage/entity_template.h"

/// Frame 0: the player; then 999 waves at frames 1, 241, ..., 239521.
SpawnSchedule generate_level();

/// Entity numbers to make room for before the level starts: played without
/// a key the level hands out 10 757 at most.
inline constexpr std::size_t level_entity_room = 16384;
