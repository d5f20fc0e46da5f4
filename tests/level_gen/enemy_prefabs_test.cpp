/*
 * Pins down the enemy ship builders by comparing each ship's whole canonical text with an expected
 * string, under scripted draws. The first four kinds share one table; the fifth has its own test
 * because its weapon carries a randomly built bomb. A last test checks that two ships never share
 * a shot or a death effect. Changing a builder's formula, or the order in which it draws, changes
 * these strings.
 */
#include "level_gen/enemy_prefabs.h"

#include <gtest/gtest.h>

#include "assets/asset_cache.h"
#include "level_gen/scripted_rng.h"
#include "storage/canonical_text.h"

namespace {

// Each kind fed distinct u values (1/16, 2/16, ...) in draw order; a field
// that takes the wrong draw, or a wrong formula, shows in the text.
TEST(EnemyPrefabs, EveryFieldTakesItsDrawInOrder) {
    // The cooldown comes from an integer draw, not a unit value, so it is scripted as a raw number
    // after the five fractions: 1 + 100 mod 79 = 22, the third number of the weapon in the second
    // row.
    std::vector<std::uint64_t> second_kind_draws;
    for (int k = 1; k <= 5; ++k) second_kind_draws.push_back(draw_for_unit(k / 16.0));
    second_kind_draws.push_back(100);  // cooldown 1 + 100 mod 79

    const struct {
        const char* name;
        // The builders have one signature, so a plain function pointer serves. The two floats are
        // the ship's position, printed as body=1450,300.
        EntityTemplate (*prefab)(float, float, Isaac64&);
        Isaac64 rng;
        std::string text;
    } cases[] = {
        {"first", enemy1_prefab, sixteenths(5),
         "sprite=enemy1.png body=1450,300,-196.875,0 radius=20 shield=11,11,0 cull_left "
         "weapon=195,-300.0625,1,1,1,-10,-,90,{sprite=red_ball.png body=0,0,0,0 radius=4 damage=10 "
         "cull_left team=1} firing vwave=0.78125,0,22.5 team=1 death=explosion001.wav,[]"},
        {"second", enemy2_prefab, scripted_rng(second_kind_draws),
         "sprite=enemy2.png body=1450,300,-196.875,0 radius=20 shield=11,11,0 cull_left "
         "weapon=180.125,-293.75,22,1,1,-10,-,90,{sprite=green-ball.png body=0,0,0,0 radius=4 "
         "damage=10 cull_left vwave=2,0,30 hwave=2.5,0,30 team=1} firing vwave=0.78125,0,22.5 team=1 "
         "death=explosion001.wav,[]"},
        {"third", enemy3_prefab, sixteenths(9),
         "sprite=enemy3.png body=1450,300,-100.499374,0 radius=20 shield=30,30,0 cull_left "
         "weapon=60.25,-243.75,1,2,1,-10,-,103.125,{sprite=orange-ball.png body=0,0,0,0 radius=4 "
         "damage=2 cull_left vwave=3,0,20 team=1} firing vwave=0.287499994,0,303.75 "
         "hwave=0.143749997,0,81.25 team=1 death=explosion001.wav,[] stop_at_x=912.5"},
        // Shield 1 under the default max of 10; three inert drops spreading down, level, up.
        {"fourth", enemy4_prefab, sixteenths(3),
         "sprite=enemy4.png body=1450,300,-149.5625,0 radius=14 shield=10,1,0 cull_left firing "
         "vwave=1.375,0,5 team=1 death=explosion001.wav,["
         "{sprite=null-powerup.png body=0,0,-100,5 radius=20 cull_left upgrade=1,1,1,1,silence.wav,0}"
         "{sprite=null-powerup.png body=0,0,-100,0 radius=20 cull_left upgrade=1,1,1,1,silence.wav,0}"
         "{sprite=null-powerup.png body=0,0,-100,-5 radius=20 cull_left upgrade=1,1,1,1,silence.wav,0}]"},
    };
    // Copies the case, because the builder advances the generator and the table is const.
    for (auto c : cases) {
        EXPECT_EQ(canonical_text(c.prefab(1450.0f, 300.0f, c.rng)), c.text) << c.name;
        // A builder that takes fewer draws than scripted leaves some behind and fails here, even
        // if its text is right.
        EXPECT_EQ(c.rng.remaining, 0u) << c.name << ": number of draws";
    }
}

TEST(EnemyPrefabs, FifthKindDrawsItsBombFirst) {
    // Bomb: spread 240, five fragments, their speeds; then the ship's two draws.
    Isaac64 rng = scripted_rng(
        {draw_for_unit(0.25), 0, 0, 0, 0, 0, 0, draw_for_unit(1 / 16.0), draw_for_unit(2 / 16.0)});
    // Seven draws go to the bomb (spread, count and five speeds) before the ship takes 1/16 and
    // 2/16. If the ship drew first, its fields would come from the bomb's values.
    EntityTemplate ship = enemy5_prefab(1450.0f, 300.0f, rng);
    EXPECT_EQ(rng.remaining, 0u);

    // The bomb is checked through this reference first, then swapped for an empty template that
    // prints as {}, so the text below covers the ship alone.
    Weapon& weapon = *ship.slot<Weapon>();
    ASSERT_EQ(weapon.projectile->slot<Sprite>()->texture->file, "bomb.png");
    EXPECT_EQ(weapon.projectile->slot<DeathEffect>()->spawns->templates.size(), 5u);
    weapon.projectile = std::make_shared<const EntityTemplate>();
    EXPECT_EQ(canonical_text(ship),
              "sprite=enemy5.png body=1450,300,-50,0 radius=30 shield=50,50,0 cull_left "
              "weapon=243.75,-56.25,300,1,1,-40,bomb-launch.wav,90,{} firing vwave=1.5,0,5 team=1 "
              "death=explosion002.wav,[]");
}

TEST(EnemyPrefabs, EachShipGetsItsOwnShotAndDeathEffect) {
    Isaac64 rng = isaac64_unseeded();
    const EntityTemplate a = enemy1_prefab(1450.0f, 300.0f, rng);
    const EntityTemplate b = enemy1_prefab(1450.0f, 300.0f, rng);
    // Both ships are still alive, so equal pointers could only mean a shared object.
    EXPECT_NE(a.slot<Weapon>()->projectile, b.slot<Weapon>()->projectile);
    EXPECT_NE(a.slot<DeathEffect>()->spawns, b.slot<DeathEffect>()->spawns);
}

}  // namespace
