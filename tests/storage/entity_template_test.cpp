/*
 * Checks how entity templates copy, replace and default their components. A template is built by
 * chaining with and ending in build, and is read back through slot. The last test covers the
 * schedule that keeps a list of spawn groups under a key and gives it up on removal.
 */
#include "storage/entity_template.h"

#include <gtest/gtest.h>

namespace {

TEST(EntityTemplate, CopyingSharesHandlesButCopiesPendingUpgrades) {
    UpgradeBay bay{350, 350, {EntityTemplate().with(Team{4}).build()}, 0, nullptr};
    const EntityTemplate original = EntityTemplate().with(bay).with(Weapon{}).build();
    EntityTemplate copy = original;

    EXPECT_EQ(copy.slot<Weapon>()->projectile, original.slot<Weapon>()->projectile);
    copy.slot<UpgradeBay>()->pending.push_back(EntityTemplate());
    // Changing the nested template as well as the list catches a copy that has its own list but
    // still shares the templates in it.
    copy.slot<UpgradeBay>()->pending[0].slot<Team>() = Team{5};
    EXPECT_EQ(original.slot<UpgradeBay>()->pending.size(), 1u);
    EXPECT_EQ(original.slot<UpgradeBay>()->pending[0].slot<Team>(), Team{4});
}

TEST(EntityTemplate, ASecondWithReplacesTheFirst) {
    Weapon first;
    first.count = 1;
    Weapon second;
    second.count = 2;
    const EntityTemplate t = EntityTemplate().with(first).with(second).build();
    EXPECT_EQ(t.slot<Weapon>()->count, 2);
    EXPECT_EQ(t.slot<Weapon>()->projectile, second.projectile);
}

TEST(EntityTemplate, DefaultsFollowTheirSetterRules) {
    Shield raised;
    // The first field starts at 10: setting 30 lifts it along with the current value, while
    // setting 5 leaves it alone.
    raised.set_current(30);
    EXPECT_EQ(raised, (Shield{30, 30, 0}));
    Shield lowered;
    lowered.set_current(5);
    EXPECT_EQ(lowered, (Shield{10, 5, 0}));

    Weapon a;
    Weapon b;
    EXPECT_NE(a.projectile, b.projectile) << "each default weapon gets its own empty template";
    EXPECT_FALSE(a.sound.has_value());
}

TEST(SpawnSchedule, InsertReplacesAndRemoveConsumes) {
    SpawnSchedule schedule;
    schedule.insert(7, {SpawnGroup{}, SpawnGroup{}});
    // The new list replaces the old one instead of joining it, so one group is left, not three.
    schedule.insert(7, {SpawnGroup{}});
    EXPECT_EQ(schedule.size(), 1u);
    auto entry = schedule.remove(7);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->size(), 1u);
    EXPECT_FALSE(schedule.remove(7).has_value());
    EXPECT_FALSE(schedule.remove(8).has_value());
}

}  // namespace
