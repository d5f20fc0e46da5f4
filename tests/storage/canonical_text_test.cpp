#include "storage/canonical_text.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    EntityTemplate t;
    std::string text;
};

EntityTemplate weapon_template() {
    Weapon w;
    w.interval = 11.4f;
    w.projectile =
        std::make_shared<const EntityTemplate>(EntityTemplate().with_body({}).with_damage({10.5f}).build());
    return EntityTemplate().with_weapon(w).build();
}

EntityTemplate death_template() {
    SpawnGroup spawns;
    spawns.push(EntityTemplate().with_team({1}).build());
    spawns.push(EntityTemplate().with_cull_left().with_cull_right().build());
    DeathEffect d;
    d.set_sound("bomb-explode.wav");
    d.spawns = std::make_shared<const SpawnGroup>(spawns);
    return EntityTemplate().with_death_effect(d).build();
}

TEST(CanonicalText, OneTokenPerComponent) {
    Upgrade upgrade;
    upgrade.reload_factor = 0.95f;
    UpgradeBay bay{210.00002f,
                   350,
                   {EntityTemplate().with_firing().build(), EntityTemplate()},
                   7,
                   sound_by_name("upgrade-finished.wav")};
    const Case cases[] = {
        {"empty", EntityTemplate(), ""},
        {"sprite", EntityTemplate().with_sprite(Sprite{}).build(), "sprite=no-texture.png"},
        {"body", EntityTemplate().with_body({1.5f, -2, 0.1f, 1e20f}).build(),
         "body=1.5,-2,0.100000001,1.00000002e+20"},
        {"markers",
         EntityTemplate()
             .with_holding_fire()
             .with_firing()
             .with_cull_right()
             .with_cull_left()
             .with_player_control()
             .build(),
         "player cull_left cull_right firing holding_fire"},
        {"upgrade", EntityTemplate().with_upgrade(upgrade).build(),
         "upgrade=1,0.949999988,1,1,silence.wav,0"},
        {"bay", EntityTemplate().with_upgrade_bay(bay).build(),
         "bay=210.000015,350,7,upgrade-finished.wav,[{firing}{}]"},
        {"weapon without sound", weapon_template(),
         "weapon=11.3999996,0.100000001,0,1,1,40,-,90,{body=0,0,0,0 damage=10.5}"},
        {"waves", EntityTemplate().with_vertical_wave({2, 3, 30}).with_horizontal_wave({0.5f, -1, 0}).build(),
         "vwave=2,3,30 hwave=0.5,-1,0"},
        {"death", death_template(), "death=bomb-explode.wav,[{team=1}{cull_left cull_right}]"},
        {"tail", EntityTemplate().with_countdown({240}).with_stop_at_x({900.5f}).with_team({-2}).build(),
         "team=-2 stop_at_x=900.5 countdown=240"},
        {"numbers",
         EntityTemplate().with_collision_radius({4}).with_damage({0}).with_shield({30, -5, 0.1f}).build(),
         "radius=4 damage=0 shield=30,-5,0.100000001"},
    };
    for (const Case& c : cases) EXPECT_EQ(canonical_text(c.t), c.text) << c.name;
}

TEST(CanonicalText, WeaponWithSoundNamesIt) {
    Weapon w;
    w.set_sound("laser001.wav");
    const std::string text = canonical_text(EntityTemplate().with_weapon(w).build());
    EXPECT_EQ(text, "weapon=1,0.100000001,0,1,1,40,laser001.wav,90,{}");
}

}  // namespace
