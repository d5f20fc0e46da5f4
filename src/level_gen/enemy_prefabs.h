#pragma once
// The five kinds of enemy ship, all team 1, entering at (x, y) and flying
// left. Each call draws its random values from rng in a fixed order, so the
// level depends on the order in which the generator calls them.

#include "level_gen/rng.h"
#include "storage/entity_template.h"

/// Weaving ship with a single red shot.
EntityTemplate enemy1_prefab(float x, float y, Isaac64& rng);
/// Weaving ship with a single green, swaying shot and a random first cooldown.
EntityTemplate enemy2_prefab(float x, float y, Isaac64& rng);
/// Slow ship that stops near x 900..1000, swings widely and fires orange pairs.
EntityTemplate enemy3_prefab(float x, float y, Isaac64& rng);
/// Unarmed ship that dies from one hit and drops three inert power-ups.
EntityTemplate enemy4_prefab(float x, float y, Isaac64& rng);
/// Slow, tough ship that launches bombs.
EntityTemplate enemy5_prefab(float x, float y, Isaac64& rng);
