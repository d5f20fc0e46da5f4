#include "systems/upgrade_install.h"

void upgrade_install_system(World&) {}
