#pragma once
// Every sprite is its texture unscaled, centred on the entity's position.

#include "storage/world.h"

void draw_sprites(World& world);
void draw_sprite(World& world, Entity e);
