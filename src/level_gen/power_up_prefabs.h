#pragma once
// The four power-ups, entering at (x, y) and drifting left at 200 pixels per
// second. Each multiplies one of the player's values by 1.05 (or the reload
// interval by 0.95) once it is installed.

#include "level_gen/rng.h"
#include "storage/entity_template.h"

EntityTemplate damage_up_prefab(float x, float y);
EntityTemplate shield_regen_prefab(float x, float y);
EntityTemplate shield_up_prefab(float x, float y);
EntityTemplate fire_rate_up_prefab(float x, float y);

/// One of the four with probability 1/4 each (one draw from rng).
EntityTemplate random_power_up(float x, float y, Isaac64& rng);
