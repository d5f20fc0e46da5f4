#pragma once
// Every sprite is its texture unscaled, centred on the entity's position.

#include "storage/world.h"

void draw_sprites(const World& world);
void draw_sprite(const World& world, Entity e);
/// One sprite at a position, as an entity holding both would be drawn.
void draw_sprite_at(const Sprite& sprite, const Body& body);
