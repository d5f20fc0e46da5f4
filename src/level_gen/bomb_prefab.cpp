/*
 * Builds a bomb template whose death effect carries a ready-made fan of fragments. The random
 * draws happen here, so a bomb's fragments are settled before it is ever spawned.
 */
#include "level_gen/bomb_prefab.h"

#include <cmath>
#include <memory>

#include "common/spread.h"

namespace {

EntityTemplate fragment_base() {
    EntityTemplate t;
    t.with(Sprite{}.set_texture("yellow-ball.png"))
        .with(Countdown{10000})
        .with(CollisionRadius{4.0f})
        .with(CullLeft{})
        .with(CullRight{})
        .with(Team{enemy_team})
        .with(Damage{3.0f});
    return t;
}

// Angles count from straight left, positive turning downward on screen.
Body fragment_body(float angle, float speed) {
    const float radians = angle * degrees_to_radians;
    const float c = static_cast<float>(std::cos(static_cast<double>(radians)));
    const float s = static_cast<float>(std::sin(static_cast<double>(radians)));
    // Angle 0 at speed 100 gives velocity (-100, 0); angle 90 gives about (0, 100).
    return Body{0.0f, 0.0f, -c * speed, s * speed};
}

}  // namespace

EntityTemplate bomb_prefab(Isaac64& rng) {
    const EntityTemplate base = fragment_base();
    // The draws run in a fixed order, spread, count, then one speed per fragment; reordering them
    // changes what the same generator state yields.
    const float spread = uniform(rng, 200.0f, 360.0f);
    const std::int32_t n = uniform_int(rng, 5, 10);

    SpawnGroup fragments;
    // A spread of 240 with 5 fragments gives -80, -40, 0, 40 and 80.
    for (const float angle : spread_angles(spread, n)) {
        const float speed = uniform(rng, 100.0f, 150.0f);
        EntityTemplate fragment = base;
        fragment.with(fragment_body(angle, speed));
        fragments.push(std::move(fragment));
    }

    DeathEffect burst;
    burst.set_sound("bomb-explode.wav");
    burst.spawns = std::make_shared<const SpawnGroup>(std::move(fragments));
    EntityTemplate bomb;
    bomb.with(Sprite{}.set_texture("bomb.png")).with(Body{}).with(Countdown{240}).with(std::move(burst));
    return bomb;
}
