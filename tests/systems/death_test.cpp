/*
 * Checks the two ways an entity can die, by a countdown that runs out or by a shield below zero,
 * and the death effect that both set off. The effect notes a sound and spawns a group of templates
 * relative to the place of death. The systems delete the dead themselves, so the tests look for
 * missing components, for the spawned pieces and for the noted sound files.
 */
#include "systems/death.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "systems/sound_files.h"

namespace {

// A death effect that leaves a marked fragment 10 px right of where its
// owner died (velocity kept) and one body-less, marked leftover.
DeathEffect test_effect() {
    SpawnGroup group;
    // The position is an offset from the owner: an owner that died at x = 200 leaves this piece at
    // 210. Team 9 is the mark by which leftovers finds it.
    group.push(EntityTemplate{}.with(Body{10.0f, 0.0f, -3.0f, 4.0f}).with(Team{9}));
    // Has no Body, so there is nothing to shift; it must still be spawned.
    group.push(EntityTemplate{}.with(Team{9}).with(StopAtX{1.0f}));
    DeathEffect effect;
    effect.set_sound("explosion001.wav");
    effect.spawns = std::make_shared<const SpawnGroup>(std::move(group));
    return effect;
}

// Finds spawned pieces by their Team. This works only as long as the dying entities in these tests
// have no Team of their own.
std::vector<Entity> leftovers(const World& world) {
    std::vector<Entity> out;
    world.select<Team>().for_each([&](Entity e) { out.push_back(e); });
    return out;
}

// With n = 3 the first three runs leave 2, 1 and 0, and the fourth deletes the entity. With n = 0
// the loop is skipped and the very first run deletes it.
TEST(CountdownSystem, ACountdownOfNExpiresOnTheNPlusFirstRun) {
    for (const std::int32_t n : {0, 1, 3}) {
        World world;
        StartedSounds sounds;
        const Entity e = create_entity(world);
        world.insert(e, Body{});
        world.insert(e, Countdown{n});
        for (std::int32_t run = 1; run <= n; ++run) {
            countdown_system(world, sounds);
            ASSERT_TRUE(world.has<Countdown>(e)) << n << " run " << run;
            EXPECT_EQ(world.get<Countdown>(e)->remaining, n - run);
        }
        countdown_system(world, sounds);
        EXPECT_FALSE(world.has<Body>(e)) << n;
        // The system has already worked off its own kills and leaves nothing for a later step.
        EXPECT_TRUE(world.kill_list.empty());
    }
}

TEST(CountdownSystem, ANegativeCountdownNeverExpires) {
    World world;
    StartedSounds sounds;
    const Entity e = create_entity(world);
    world.insert(e, Body{});
    // One above the smallest value: the first run reaches the minimum, and the next two must leave
    // it there, since one more subtraction would overflow a signed integer.
    world.insert(e, Countdown{std::numeric_limits<std::int32_t>::min() + 1});
    for (int run = 0; run < 3; ++run) countdown_system(world, sounds);
    EXPECT_EQ(world.get<Countdown>(e)->remaining, std::numeric_limits<std::int32_t>::min());
}

TEST(CountdownSystem, ExpiryTriggersTheDeathEffectAtTheBody) {
    World world;
    StartedSounds sounds;
    const Entity bomb = create_entity(world);
    world.insert(bomb, Body{200.0f, 300.0f, 50.0f, 0.0f});
    world.insert(bomb, Countdown{0});
    world.insert(bomb, test_effect());
    countdown_system(world, sounds);

    EXPECT_FALSE(world.has<Countdown>(bomb));
    EXPECT_EQ(sound_files(sounds), std::vector<std::string>{"explosion001.wav"});
    const std::vector<Entity> spawned = leftovers(world);
    ASSERT_EQ(spawned.size(), 2u);
    // Only the position is taken from the owner, 200 + 10 = 210. The velocity is the template's
    // own, not the bomb's 50.
    EXPECT_EQ(*world.get<Body>(spawned[0]), (Body{210.0f, 300.0f, -3.0f, 4.0f}));
    EXPECT_FALSE(world.has<Body>(spawned[1]));
    EXPECT_TRUE(world.has<StopAtX>(spawned[1]));
}

TEST(CountdownSystem, WithoutDeathEffectTheEntityVanishesSilently) {
    World world;
    StartedSounds sounds;
    const Entity e = create_entity(world);
    world.insert(e, Body{});
    world.insert(e, Countdown{0});
    countdown_system(world, sounds);
    EXPECT_FALSE(world.has<Body>(e));
    EXPECT_TRUE(sound_files(sounds).empty());
}

// Zero is still alive, and so is -0.0, which compares equal to zero.
TEST(DeathSystem, OnlyAShieldStrictlyBelowZeroKills) {
    const std::pair<float, bool> cases[] = {
        {0.0f, false},   {-0.0f, false},
        {1.0f, false},   {std::nanf(""), false},  // compares below nothing
        {-0.001f, true}, {-std::numeric_limits<float>::infinity(), true},
    };
    for (const auto& [current, dies] : cases) {
        World world;
        StartedSounds sounds;
        const Entity e = create_entity(world);
        world.insert(e, Body{});
        world.insert(e, Shield{10.0f, current, 0.0f});
        death_system(world, sounds);
        EXPECT_EQ(world.has<Shield>(e), !dies) << current;
    }
}

TEST(DeathSystem, TheDeadLeaveTheirEffectWhereTheyDied) {
    World world;
    StartedSounds sounds;
    const Entity alive = create_entity(world);
    const Entity dead = create_entity(world);
    // Both get the same body and effect, so a single sound and two pieces prove that only one of
    // them died.
    for (const Entity e : {alive, dead}) {
        world.insert(e, Body{-40.0f, 60.0f, 0.0f, 0.0f});
        world.insert(e, test_effect());
    }
    // Exactly zero, the highest value at which a wrong comparison would kill it.
    world.insert(alive, Shield{10.0f, 0.0f, 0.0f});
    world.insert(dead, Shield{10.0f, -1.0f, 0.0f});
    death_system(world, sounds);

    EXPECT_TRUE(world.has<Shield>(alive));
    EXPECT_FALSE(world.has<Shield>(dead));
    EXPECT_EQ(sound_files(sounds), std::vector<std::string>{"explosion001.wav"});
    const std::vector<Entity> spawned = leftovers(world);
    ASSERT_EQ(spawned.size(), 2u);
    // -40 + 10 = -30, the offset applied to a place left of the screen.
    EXPECT_EQ(world.get<Body>(spawned[0])->x, -30.0f);
    EXPECT_EQ(world.get<Body>(spawned[0])->y, 60.0f);
}

TEST(DeathSystem, WhatADeathSpawnsWaitsForTheNextRun) {
    // The leftover is itself already dying; the run that spawned it must not visit it.
    World world;
    StartedSounds sounds;
    const Entity ship = create_entity(world);
    SpawnGroup group;
    // This piece has a shield of -5 but no death effect, so once it dies nothing new appears and
    // the second run can end with no leftovers.
    group.push(EntityTemplate{}.with(Body{}).with(Shield{10.0f, -5.0f, 0.0f}).with(Team{9}));
    DeathEffect effect;
    effect.spawns = std::make_shared<const SpawnGroup>(std::move(group));
    world.insert(ship, Body{});
    world.insert(ship, Shield{10.0f, -1.0f, 0.0f});
    world.insert(ship, effect);

    death_system(world, sounds);
    // Still there after the run that spawned it, although its shield is already below zero.
    ASSERT_EQ(leftovers(world).size(), 1u);
    death_system(world, sounds);
    EXPECT_TRUE(leftovers(world).empty());
}

// The countdown run deletes the entity with all its components, so the death run finds no shield
// to judge and the effect is not repeated.
TEST(CountdownAndDeath, AnEntityDyingBothWaysTriggersItsEffectOnce) {
    World world;
    StartedSounds sounds;
    const Entity e = create_entity(world);
    world.insert(e, Body{});
    world.insert(e, Shield{10.0f, -1.0f, 0.0f});
    world.insert(e, Countdown{0});
    world.insert(e, test_effect());
    countdown_system(world, sounds);
    death_system(world, sounds);
    EXPECT_EQ(sound_files(sounds).size(), 1u);
    EXPECT_EQ(leftovers(world).size(), 2u);
}

TEST(TriggerDeathEffect, AnEmptyEffectOnlyNotesItsSound) {
    World world;
    StartedSounds sounds;
    DeathEffect effect;
    effect.set_sound("bomb-explode.wav");
    trigger_death_effect(effect, world, Vec2{5.0f, 5.0f}, sounds);
    // No entity number was ever handed out, so an effect without a spawn group creates nothing,
    // not even for a moment.
    EXPECT_EQ(world.next_entity, 0);
    EXPECT_EQ(sound_files(sounds), std::vector<std::string>{"bomb-explode.wav"});
}

}  // namespace
