#include "render/sprites.h"

void draw_sprites(World&) {}
void draw_sprite(World&, Entity) {}
