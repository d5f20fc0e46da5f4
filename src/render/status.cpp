#include "render/status.h"

float player_shield_fraction(const World&) { return 1.0f; }
std::vector<EntityTemplate> player_pending_upgrades(const World&) { return {}; }
float player_install_progress(const World&) { return 0.0f; }
void draw_status(World&) {}
