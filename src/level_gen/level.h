#pragma once
// The whole level, decided before the first frame from a fixed random state.

#include "storage/entity_template.h"

/// Frame 0: the player; then 999 waves at frames 1, 241, ..., 239521.
SpawnSchedule generate_level();
