#include "systems/cull.h"

void cull_system(World& world) { removal_step(world); }
