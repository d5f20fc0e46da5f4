/*
 * Builds the four power-ups and picks one of them for a wave. Each prefab starts from an Upgrade
 * that has only the pickup sound, changes a single factor, and hands it to a common builder for
 * the moving body.
 */
#include "level_gen/power_up_prefabs.h"

#include <array>

namespace {

EntityTemplate power_up(float x, float y, const char* texture, const Upgrade& upgrade) {
    EntityTemplate t;
    t.with(Sprite{}.set_texture(texture))
        .with(Body{x, y, -200.0f, 0.0f})
        .with(CollisionRadius{20.0f})
        .with(CullLeft{})
        .with(upgrade);
    return t;
}

Upgrade picked_up_with_sound() {
    Upgrade upgrade;
    upgrade.set_pickup_sound("item-pickup.wav");
    return upgrade;
}

}  // namespace

EntityTemplate damage_up_prefab(float x, float y) {
    Upgrade upgrade = picked_up_with_sound();
    // The other factors keep their defaults. The player's shot damage of 10 becomes 10.5 after one
    // of these.
    upgrade.damage_factor = 1.05f;
    return power_up(x, y, "damage-up.png", upgrade);
}

EntityTemplate shield_regen_prefab(float x, float y) {
    Upgrade upgrade = picked_up_with_sound();
    upgrade.shield_regen_factor = 1.05f;
    return power_up(x, y, "shield-regen.png", upgrade);
}

EntityTemplate shield_up_prefab(float x, float y) {
    Upgrade upgrade = picked_up_with_sound();
    upgrade.shield_max_factor = 1.05f;
    return power_up(x, y, "shield-up.png", upgrade);
}

EntityTemplate fire_rate_up_prefab(float x, float y) {
    Upgrade upgrade = picked_up_with_sound();
    // Below 1 because a shorter interval means faster fire: the player's 12 becomes 11.4.
    upgrade.reload_factor = 0.95f;
    return power_up(x, y, "fire-rate-up.png", upgrade);
}

EntityTemplate random_power_up(float x, float y, Isaac64& rng) {
    // All four are built before the draw, so each wave makes the same asset
    // requests whichever one is chosen.
    std::array<EntityTemplate, 4> choices = {fire_rate_up_prefab(x, y), damage_up_prefab(x, y),
                                             shield_up_prefab(x, y), shield_regen_prefab(x, y)};
    // The draw is 0 to 3 and indexes the array, so 2 picks the shield-up; reordering the array
    // would change the level. The move is needed because an array element is otherwise copied on
    // return.
    return std::move(choices[static_cast<std::size_t>(uniform_int(rng, 0, 4))]);
}
