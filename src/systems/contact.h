#pragma once
// What one entity does to another on contact: pick-ups, then hits.

#include "storage/world.h"

void resolve_contact(World& world, Entity first, Entity second);
