#include "systems/keyboard_control.h"

void keyboard_control_system(World&) {}
