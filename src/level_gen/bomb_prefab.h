#pragma once
// The fifth kind's bomb: it flies for 240 updates, then bursts into a fan
// of fragments.

#include "level_gen/rng.h"
#include "storage/entity_template.h"

/// A bomb with a new shared list of 5 to 9 fragments; draws the fan's spread,
/// its size and then each fragment's speed from rng.
EntityTemplate bomb_prefab(Isaac64& rng);
