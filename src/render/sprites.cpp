#include "render/sprites.h"

#include "assets/asset_cache.h"
#include "common/compiler.h"
#include "platform/platform.h"

namespace {

KESTRIX_ALWAYS_INLINE inline void draw_at(const Sprite& sprite, const Body& body) {
    if (!sprite.texture) return;
    const Texture2D& texture = sprite.texture->texture;
    const std::int32_t w = texture.width;
    const std::int32_t h = texture.height;
    // The half size is an integer (rounded toward zero) before it meets the
    // float position, and the corner is truncated toward zero, not floored:
    // at x = 9.5 a 41-wide sprite starts at -10, as it does at x = 10.
    const Rectangle source{0, 0, w, h};
    const Rectangle dest{static_cast<std::int32_t>(body.x - static_cast<float>(w / 2)),
                         static_cast<std::int32_t>(body.y - static_cast<float>(h / 2)), w, h};
    DrawTexturePro(texture, source, dest, Vector2{0.0f, 0.0f}, 0.0f, WHITE);
}

}  // namespace

void draw_sprites(const World& world) {
    world.each<Sprite, Body>([](Entity, const Sprite& sprite, const Body& body) { draw_at(sprite, body); });
}

void draw_sprite(const World& world, Entity e) {
    const Sprite* sprite = world.find<Sprite>(e);
    const Body* body = world.find<Body>(e);
    if (sprite != nullptr && body != nullptr) draw_at(*sprite, *body);
}

void draw_sprite_at(const Sprite& sprite, const Body& body) { draw_at(sprite, body); }
