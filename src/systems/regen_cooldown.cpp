#include "systems/regen_cooldown.h"

void shield_regen_system(World&) {}
void cooldown_system(World&) {}
