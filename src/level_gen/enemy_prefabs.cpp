/*
 * Builds the component sets of the enemy ships that the level's waves are made of. Each builder
 * draws its random numbers first, one statement per draw, then puts the ship together from the
 * shared helpers and adds the motion that sets its kind apart. The draws come from the one
 * generator the whole level uses, so adding, dropping or swapping a draw shifts everything
 * generated after it. The helpers set common defaults, which a builder overrides before it moves
 * the part into the template.
 */
#include "level_gen/enemy_prefabs.h"

#include <memory>

#include "level_gen/bomb_prefab.h"

// Templates are built in place and returned, not copied out of the builder:
// the level makes thousands of them.
//
// Expressions like "-300 - 0.2 u" are spelled out factor first, then the
// sum, so that each step rounds to single precision as the level expects.

namespace {

std::shared_ptr<const EntityTemplate> shared(EntityTemplate t) {
    return std::make_shared<const EntityTemplate>(std::move(t));
}

// The Body keeps its defaults because a shot has no place of its own yet; its speed is stored in
// the Weapon that holds this template.
EntityTemplate enemy_shot(const char* texture, float damage) {
    EntityTemplate t;
    t.with(Sprite{}.set_texture(texture))
        .with(Body{})
        .with(CollisionRadius{4.0f})
        .with(Damage{damage})
        .with(CullLeft{})
        .with(Team{enemy_team});
    return t;
}

// One forward shot per volley from just in front of the nose (ships face left).
Weapon enemy_weapon(float interval, float projectile_speed, EntityTemplate shot) {
    Weapon weapon;
    weapon.interval = interval;
    weapon.projectile_speed = projectile_speed;
    // These are defaults: the second and fifth kinds overwrite the cooldown after this helper
    // returns, and the fifth also the muzzle offset.
    weapon.cooldown = 1;
    weapon.projectile = shared(std::move(shot));
    weapon.muzzle_offset = -10.0f;
    return weapon;
}

DeathEffect explosion(const char* sound) {
    DeathEffect effect;
    effect.set_sound(sound);
    return effect;
}

// What every enemy ship has; the kinds add their motion and weapon.
EntityTemplate ship(const char* texture, Body body, float radius, float shield) {
    EntityTemplate t;
    t.with(Sprite{}.set_texture(texture))
        .with(body)
        .with(Firing{})
        .with(CollisionRadius{radius})
        .with(CullLeft{})
        .with(Shield{}.set_current(shield))
        .with(Team{enemy_team});
    return t;
}

}  // namespace

EntityTemplate enemy1_prefab(float x, float y, Isaac64& rng) {
    // Separate statements fix the order of the draws; as arguments of one call they could be
    // evaluated in any order.
    const float vx = uniform(rng, -200.0f, -150.0f);
    const float amplitude = uniform(rng, 20.0f, 40.0f);
    const float frequency = uniform(rng, 0.5f, 2.0f);
    const float interval = uniform(rng, 180.0f, 240.0f);
    // A narrow range just beyond -300: a unit value of 0.5 gives -0.1 + -300 = -300.1. Negative
    // speeds point left.
    const float speed = unit(rng) * -0.2f + -300.0f;

    EntityTemplate t = ship("enemy1.png", Body{x, y, vx, 0.0f}, 20.0f, 11.0f);
    t.with(explosion("explosion001.wav"))
        .with(VerticalWave{frequency, 0, amplitude})
        .with(enemy_weapon(interval, speed, enemy_shot("red_ball.png", 10.0f)));
    return t;
}

EntityTemplate enemy2_prefab(float x, float y, Isaac64& rng) {
    const float vx = uniform(rng, -200.0f, -150.0f);
    const float amplitude = uniform(rng, 20.0f, 40.0f);
    const float frequency = uniform(rng, 0.5f, 2.0f);
    const float interval = unit(rng) * 0.5f + 180.0f;
    const float speed = uniform(rng, -300.0f, -280.0f);
    // The upper bound is excluded, so this gives 1 to 79.
    const std::int32_t cooldown = uniform_int(rng, 1, 80);

    EntityTemplate shot = enemy_shot("green-ball.png", 10.0f);
    // The shot's sway is made of constants and takes nothing from rng.
    shot.with(VerticalWave{2.0f, 0, 30.0f}).with(HorizontalWave{2.5f, 0, 30.0f});
    Weapon weapon = enemy_weapon(interval, speed, std::move(shot));
    // Has to follow enemy_weapon, which sets the cooldown to 1.
    weapon.cooldown = cooldown;
    EntityTemplate t = ship("enemy2.png", Body{x, y, vx, 0.0f}, 20.0f, 11.0f);
    t.with(explosion("explosion001.wav")).with(VerticalWave{frequency, 0, amplitude}).with(std::move(weapon));
    return t;
}

EntityTemplate enemy3_prefab(float x, float y, Isaac64& rng) {
    const float vx = unit(rng) * 0.01f + -100.5f;
    // From 900 up to 1000. Entering at x 1400 to 1500 with about -100 pixels per second, the ship
    // needs roughly 4 to 6 seconds to get there, its sway aside.
    const float stop_x = unit(rng) * 100.0f + 900.0f;
    const float v_amplitude = uniform(rng, 300.0f, 320.0f);
    const float v_frequency = uniform(rng, 0.05f, 1.0f);
    const float h_amplitude = uniform(rng, 50.0f, 150.0f);
    const float h_frequency = uniform(rng, 0.05f, 0.3f);
    const float spread = uniform(rng, 90.0f, 120.0f);
    const float interval = unit(rng) * 0.5f + 60.0f;
    const float speed = uniform(rng, -300.0f, -200.0f);

    EntityTemplate shot = enemy_shot("orange-ball.png", 2.0f);
    shot.with(VerticalWave{3.0f, 0, 20.0f});
    Weapon weapon = enemy_weapon(interval, speed, std::move(shot));
    // Of the five kinds only this one sets count and spread; the others keep the Weapon's
    // defaults.
    weapon.count = 2;
    weapon.spread = spread;
    EntityTemplate t = ship("enemy3.png", Body{x, y, vx, 0.0f}, 20.0f, 30.0f);
    t.with(StopAtX{stop_x})
        .with(explosion("explosion001.wav"))
        .with(VerticalWave{v_frequency, 0, v_amplitude})
        .with(HorizontalWave{h_frequency, 0, h_amplitude})
        .with(std::move(weapon));
    return t;
}

namespace {

// Three power-ups that do nothing once installed, drifting apart as they
// fall behind; what a fourth-kind ship leaves when it dies.
std::shared_ptr<const SpawnGroup> inert_drops() {
    // The base has no Body, so that each copy below can be given its own vertical speed. The
    // Upgrade keeps its default values, which is what makes the drops inert.
    EntityTemplate base;
    base.with(Sprite{}.set_texture("null-powerup.png"))
        .with(CollisionRadius{20.0f})
        .with(CullLeft{})
        .with(Upgrade{});
    SpawnGroup drops;
    for (const float vy : {5.0f, 0.0f, -5.0f}) {
        EntityTemplate drop = base;
        // The ship itself flies at -150.5 to -135.5, so at -100 the drops lag behind its course by
        // 35.5 to 50.5 pixels per second.
        drop.with(Body{0.0f, 0.0f, -100.0f, vy});
        drops.push(std::move(drop));
    }
    return std::make_shared<const SpawnGroup>(std::move(drops));
}

}  // namespace

EntityTemplate enemy4_prefab(float x, float y, Isaac64& rng) {
    const float vx = unit(rng) * 15.0f + -150.5f;
    const float amplitude = uniform(rng, 0.0f, 40.0f);
    const float frequency = uniform(rng, 1.0f, 3.0f);

    DeathEffect death = explosion("explosion001.wav");
    // Set before death is moved into the template below. Each ship gets a newly built group.
    death.spawns = inert_drops();
    // A shield of 1 under the default max of 10: any hit destroys it.
    EntityTemplate t = ship("enemy4.png", Body{x, y, vx, 0.0f}, 14.0f, 1.0f);
    t.with(std::move(death)).with(VerticalWave{frequency, 0, amplitude});
    return t;
}

EntityTemplate enemy5_prefab(float x, float y, Isaac64& rng) {
    // The bomb takes its own draws from rng, so it must be built before the interval and the speed
    // are drawn.
    EntityTemplate bomb = bomb_prefab(rng);
    // Gives 240 to 300: a draw of 4.5 becomes 270.
    const float interval = 60.0f * uniform(rng, 4.0f, 5.0f);
    const float speed = -uniform(rng, 50.0f, 100.0f);

    Weapon weapon = enemy_weapon(interval, speed, std::move(bomb));
    weapon.cooldown = 300;
    weapon.muzzle_offset = -40.0f;
    weapon.set_sound("bomb-launch.wav");
    EntityTemplate t = ship("enemy5.png", Body{x, y, -50.0f, 0.0f}, 30.0f, 50.0f);
    t.with(explosion("explosion002.wav")).with(VerticalWave{1.5f, 0, 5.0f}).with(std::move(weapon));
    return t;
}
