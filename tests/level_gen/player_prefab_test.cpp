/*
 * Checks the player's ship and its shot field by field through canonical text, and that separate
 * calls build separate shots while a copied ship shares its shot.
 */
#include "level_gen/player_prefab.h"

#include <gtest/gtest.h>

#include "storage/canonical_text.h"

namespace {

// Calls the lambda once per component type, passing the type as a template argument, and counts
// those the template holds.
int component_count(const EntityTemplate& t) {
    int n = 0;
    for_each_component_type([&]<class T>() { n += t.holds<T>() ? 1 : 0; });
    return n;
}

TEST(PlayerPrefab, HoldsExactlyTheShipAndItsShot) {
    const EntityTemplate player = player_prefab();
    // Counting as well as comparing text catches a component that the text would not print.
    EXPECT_EQ(component_count(player), 9);
    EXPECT_EQ(component_count(*player.slot<Weapon>()->projectile), 6);
    EXPECT_EQ(canonical_text(player),
              "sprite=player.png body=50,200,0,0 radius=20 player shield=30,30,0.100000001 "
              "bay=350,350,0,upgrade-finished.wav,[] "
              "weapon=12,300,1,1,1,40,laser001.wav,60,{sprite=red_ball.png body=0,0,0,0 radius=4 "
              "damage=10 cull_right team=0} team=0 holding_fire");
}

TEST(PlayerPrefab, EachCallBuildsItsOwnProjectile) {
    const EntityTemplate first = player_prefab();
    const EntityTemplate second = player_prefab();
    EXPECT_NE(first.slot<Weapon>()->projectile, second.slot<Weapon>()->projectile);

    // Spawning copies the weapon, which shares the template rather than copying it.
    const EntityTemplate copy = first;
    // Pointer equality shows that the copy was shallow.
    EXPECT_EQ(copy.slot<Weapon>()->projectile, first.slot<Weapon>()->projectile);
}

}  // namespace
