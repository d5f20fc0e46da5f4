/*
 * Checks one frame of shield_regen_system over a table of shields, and several frames of
 * cooldown_system on weapons. Both systems change one number in a component and must leave its
 * other fields as they were.
 */
#include "systems/regen_cooldown.h"

#include <gtest/gtest.h>

namespace {

struct RegenCase {
    const char* name;
    Shield start;
    float current;  // expected after one update
};

class ShieldRegen : public testing::TestWithParam<RegenCase> {};

TEST_P(ShieldRegen, RefillsTowardsMaxButNotBeyond) {
    const RegenCase& c = GetParam();
    World world;
    const Entity e = create_entity(world);
    world.insert(e, c.start);
    shield_regen_system(world);
    const Shield after = *world.get<Shield>(e);
    EXPECT_EQ(after.current, c.current);
    EXPECT_EQ(after.max, c.start.max);
    EXPECT_EQ(after.regen, c.start.regen);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShieldRegen,
                         testing::Values(RegenCase{"capped_at_max", {30, 29.99f, 6}, 30},
                                         RegenCase{"one_point_per_frame", {30, 10, 60}, 11},
                                         RegenCase{"no_regen_no_change", {30, 10, 0}, 10},
                                         RegenCase{"above_max_pulled_down", {30, 40, 0}, 30},
                                         RegenCase{"below_zero_still_refills", {30, -0.5f, 60}, 0.5f}),
                         [](const testing::TestParamInfo<RegenCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Cooldown, CountsDownToZeroAndNeverBelowWhatItWas) {
    World world;
    const Entity counting = create_entity(world);
    Weapon weapon;
    weapon.cooldown = 3;
    weapon.interval = 12.0f;
    world.insert(counting, weapon);
    const Entity negative = create_entity(world);
    // Already at or below zero, so the system must leave it: neither lowered further nor raised to
    // 0.
    weapon.cooldown = -4;
    world.insert(negative, weapon);

    std::vector<std::int32_t> seen;
    for (int i = 0; i < 5; ++i) {
        cooldown_system(world);
        seen.push_back(world.get<Weapon>(counting)->cooldown);
    }
    EXPECT_EQ(seen, (std::vector<std::int32_t>{2, 1, 0, 0, 0}));
    EXPECT_EQ(world.get<Weapon>(negative)->cooldown, -4);
    EXPECT_EQ(world.get<Weapon>(counting)->interval, 12.0f);
}

}  // namespace
