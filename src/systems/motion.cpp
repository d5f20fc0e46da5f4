#include "systems/motion.h"

void vertical_wave_system(World&) {}
void horizontal_wave_system(World&) {}
void stop_at_x_system(World&) {}
void motion_system(World&) {}
