/*
 * Builds the player's ship together with the weapon it carries and the shot that weapon fires.
 * Nothing here is random, so the ship starts the same in every run.
 */
#include "level_gen/player_prefab.h"

#include <memory>

namespace {

EntityTemplate player_projectile() {
    return EntityTemplate()
        .with(Body{})
        .with(Team{player_team})
        .with(Damage{10.0f})
        .with(CullRight{})
        .with(CollisionRadius{4.0f})
        .with(Sprite{}.set_texture("red_ball.png"))
        .build();
}

Weapon player_weapon() {
    Weapon weapon;
    weapon.interval = 12.0f;
    weapon.projectile_speed = 300.0f;
    weapon.cooldown = 1;
    // The weapon shares ownership of a template that can't be changed through this pointer; each
    // player_prefab call makes a new one.
    weapon.projectile = std::make_shared<const EntityTemplate>(player_projectile());
    weapon.count = 1;
    weapon.muzzle_factor = 1.0f;
    // Positive offset and speed send shots right, the mirror of the enemies' negative values.
    weapon.muzzle_offset = 40.0f;
    weapon.set_sound("laser001.wav");
    weapon.spread = 60.0f;
    return weapon;
}

}  // namespace

EntityTemplate player_prefab() {
    return EntityTemplate()
        .with(HoldingFire{})
        .with(Sprite{}.set_texture("player.png"))
        .with(Body{50.0f, 200.0f, 0.0f, 0.0f})
        .with(PlayerControl{})
        .with(CollisionRadius{20.0f})
        .with(UpgradeBay{350.0f, 350.0f, {}, 0, sound_by_name("upgrade-finished.wav")})
        .with(Shield{}.set_regen(0.1f).set_current(30.0f))
        .with(player_weapon())
        .with(Team{player_team})
        .build();
}
