#pragma once
// The player's ship and the shot its weapon fires.

#include "storage/entity_template.h"

/// The ship at (50, 200), team 0, with a new projectile template of its own.
EntityTemplate player_prefab();
