#include "render/sprites.h"

#include "platform/platform.h"

void draw_sprites(World& world) {
    world.select<Sprite, Body>().for_each([&](Entity e) { draw_sprite(world, e); });
}

void draw_sprite(World& world, Entity e) {
    // peek, not get: late in the level thousands of sprites are drawn per
    // frame, and a copy would touch the texture's reference count each time.
    const Sprite* sprite = world.peek<Sprite>(e);
    const Body* body = world.peek<Body>(e);
    if (sprite == nullptr || body == nullptr || !sprite->texture) return;

    const Texture2D& texture = sprite->texture->texture;
    const std::int32_t w = texture.width;
    const std::int32_t h = texture.height;
    // The half size is an integer (rounded toward zero) before it meets the
    // float position, and the corner is truncated toward zero, not floored:
    // at x = 9.5 a 41-wide sprite starts at -10, as it does at x = 10.
    const Rectangle source{0, 0, w, h};
    const Rectangle dest{static_cast<std::int32_t>(body->x - static_cast<float>(w / 2)),
                         static_cast<std::int32_t>(body->y - static_cast<float>(h / 2)), w, h};
    DrawTexturePro(texture, source, dest, Vector2{0.0f, 0.0f}, 0.0f, WHITE);
}
