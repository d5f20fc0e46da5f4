#include "systems/collision.h"

void collision_system(World& world) { removal_step(world); }
