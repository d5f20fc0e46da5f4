/*
 * Plants one violation at a time in a world that otherwise passes, and expects check_invariants to
 * describe it. The same is done to check_storage_flags with a storage whose flags and values are
 * set by hand. Both checks return nullopt when all is well and a text otherwise, so the tests look
 * for telling words in that text. The planted cases depend on which entity holds which component
 * in sound_world.
 */
#include "invariants.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>

namespace {

// Three entities, the middle one removed: a store that keeps every invariant.
World sound_world() {
    World world;
    spawn(EntityTemplate().with(Body{}).with(Shield{}).with(StopAtX{5}).build(), world);
    spawn(EntityTemplate().with(Team{1}).build(), world);
    spawn(EntityTemplate().with(Body{}).with(VerticalWave{}).build(), world);
    // The spawns take numbers 0 to 2. Removing 1 leaves it on the free list, which the "free
    // number twice" case relies on, while 0 and 2 stay in use.
    world.kill_list = {1};
    removal_step(world);
    return world;
}

TEST(CheckInvariants, SoundWorldsPass) {
    EXPECT_EQ(sim::check_invariants(World{}), std::nullopt);
    EXPECT_EQ(sim::check_invariants(sound_world()), std::nullopt);
}

// The label what is for failure messages only; mentions is the part of the reported text that
// shows the right rule was found.
struct Planted {
    const char* what;
    std::function<void(World&)> plant;
    const char* mentions;
};

TEST(CheckInvariants, FindsEachPlantedViolation) {
    const Planted cases[] = {
        {"condemned entity left over", [](World& w) { w.kill_list.push_back(0); }, "kill list"},
        {"free number never handed out", [](World& w) { w.free_entities.push_back(3); }, "not below"},
        {"negative free number", [](World& w) { w.free_entities.push_back(-1); }, "not below"},
        {"free number twice", [](World& w) { w.free_entities.push_back(1); }, "twice"},
        {"free number in use", [](World& w) { w.free_entities.push_back(2); }, "holds a Body"},
        {"shield without body", [](World& w) { w.remove<Body>(0); }, "Shield but no Body"},
        {"stop line without body",
         [](World& w) {
             // Body goes, and Shield with it, so that StopAtX is the only component left without a
             // Body and the report cannot be about Shield.
             w.remove<Body>(0);
             w.remove<Shield>(0);
         },
         "StopAtX but no Body"},
        {"vertical wave without body", [](World& w) { w.remove<Body>(2); }, "VerticalWave but no Body"},
        {"horizontal wave without body",
         [](World& w) { spawn(EntityTemplate().with(HorizontalWave{}).build(), w); },
         "HorizontalWave but no Body"},
    };
    for (const Planted& c : cases) {
        // A fresh world for each case keeps one planted violation from hiding another.
        World world = sound_world();
        c.plant(world);
        const std::optional<std::string> problem = sim::check_invariants(world);
        // Has to be an ASSERT, since the next check dereferences the optional.
        ASSERT_TRUE(problem) << c.what;
        EXPECT_NE(problem->find(c.mentions), std::string::npos) << c.what << ": " << *problem;
    }
}

// A storage whose flags and values can be made to disagree, which the real
// storage never allows through its interface.
struct BrokenStorage {
    // Flags and values are public, so a test can change one without the other; the three methods
    // offer them for reading.
    Selection flags;
    std::vector<std::optional<Team>> values;

    const Selection& membership() const { return flags; }
    std::size_t length() const { return values.size(); }
    std::span<const std::optional<Team>> slots() const { return values; }
};

TEST(CheckStorageFlags, CatchesLengthAndSlotDisagreement) {
    // Slots 0 and 2 hold values, so flagging exactly those gives agreement before the faults are
    // planted.
    BrokenStorage storage{Selection(3), {Team{1}, std::nullopt, Team{3}}};
    storage.flags.set(0, true);
    storage.flags.set(2, true);
    EXPECT_EQ(sim::check_storage_flags("Team", storage), std::nullopt);

    storage.flags.set(1, true);
    auto problem = sim::check_storage_flags("Team", storage);
    ASSERT_TRUE(problem);
    EXPECT_EQ(*problem, "Team storage slot 1 is flagged present but holds no value");

    // Slot 1 is put right again first, so slot 2 is the only disagreement.
    storage.flags.set(1, false);
    storage.flags.set(2, false);
    problem = sim::check_storage_flags("Team", storage);
    ASSERT_TRUE(problem);
    EXPECT_EQ(*problem, "Team storage slot 2 holds a value but is flagged absent");

    // Flag 2 is restored and an empty slot added, which leaves only the lengths, 3 against 4, in
    // conflict.
    storage.flags.set(2, true);
    storage.values.push_back(std::nullopt);
    problem = sim::check_storage_flags("Team", storage);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("3 presence flags but 4 value slots"), std::string::npos);
}

}  // namespace
