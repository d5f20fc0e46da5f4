#include "storage/walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

#include "storage/members.h"
#include "storage/world.h"

namespace {

// A world where each entity of `bodies` holds a Body at x = its number, and
// each of `others` a Firing and a Weapon whose interval is its number.
World walk_fixture(const std::vector<Entity>& bodies, const std::vector<Entity>& others) {
    World world;
    for (const Entity e : bodies) world.insert(e, Body{static_cast<float>(e), 0, 0, 0});
    for (const Entity e : others) {
        world.insert(e, Firing{});
        Weapon weapon;
        weapon.interval = static_cast<float>(e);
        world.insert(e, weapon);
    }
    return world;
}

std::vector<Entity> range_of(Entity first, Entity end) {
    std::vector<Entity> out;
    for (Entity e = first; e < end; ++e) out.push_back(e);
    return out;
}

// Body with Firing is read as runs (both bare), Body with Weapon bit by bit
// (Weapon owns handles): both visit the same entities, in order, each with
// its own values, whatever the runs and the word boundaries.
TEST(Walk, VisitsExactlyTheHoldersOfEveryTypeInIncreasingOrder) {
    struct Case {
        const char* what;
        std::vector<Entity> bodies;
        std::vector<Entity> others;
    };
    const Case cases[] = {
        {"nothing stored", {}, {}},
        {"no common member", {0, 2, 4}, {1, 3, 5}},
        {"runs across word boundaries", range_of(60, 140), range_of(62, 130)},
        {"the other storage shorter", range_of(0, 300), {5, 64, 65, 66, 127, 128}},
        {"the other storage longer", {0, 63, 64, 200}, range_of(0, 500)},
        {"first and last numbers of words", {0, 63, 64, 127, 128}, {0, 63, 64, 127, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world = walk_fixture(c.bodies, c.others);
        std::vector<Entity> common;
        std::set_intersection(c.bodies.begin(), c.bodies.end(), c.others.begin(), c.others.end(),
                              std::back_inserter(common));
        ASSERT_EQ(members(world.select<Body, Firing>()), common);

        std::vector<Entity> by_runs;
        world.each<Body, Firing>([&](Entity e, Body& body, Firing&) {
            EXPECT_EQ(body.x, static_cast<float>(e));
            by_runs.push_back(e);
        });
        EXPECT_EQ(by_runs, common);

        std::vector<Entity> by_bits;
        std::as_const(world).each<Weapon, Body>([&](Entity e, const Weapon& weapon, const Body& body) {
            EXPECT_EQ(weapon.interval, static_cast<float>(e));
            EXPECT_EQ(body.x, static_cast<float>(e));
            by_bits.push_back(e);
        });
        EXPECT_EQ(by_bits, common);
    }
}

TEST(Walk, ChangesMadeToTheVisitedValuesAreStored) {
    World world = walk_fixture(range_of(0, 70), range_of(0, 70));
    world.each<Body>([](Entity, Body& body) { body.vx = body.x * 2; });
    world.each<Weapon, Firing>([](Entity, Weapon& weapon, Firing&) { weapon.cooldown = 3; });
    for (Entity e = 0; e < 70; ++e) {
        EXPECT_EQ(world.get<Body>(e)->vx, static_cast<float>(2 * e));
        EXPECT_EQ(world.get<Weapon>(e)->cooldown, 3);
    }
}

// What a walk allows: other storages gain and lose members, new entities
// holding none of the walked types are spawned, and entities are condemned.
// The walk still visits exactly those that held its types when it began.
TEST(Walk, MayChangeOtherStoragesSpawnAndCondemn) {
    World world = walk_fixture(range_of(0, 10), {2, 5});
    world.next_entity = 10;
    std::vector<Entity> visited;
    world.each<Body>([&](Entity e, Body&) {
        visited.push_back(e);
        world.insert(e, Countdown{1});
        world.remove<Firing>(e);
        spawn(EntityTemplate().with(Countdown{2}).with(Firing{}), world);
        world.kill_list.push_back(e);
    });
    EXPECT_EQ(visited, range_of(0, 10));
    EXPECT_EQ(members(world.select<Countdown>()), range_of(0, 20));
    EXPECT_EQ(members(world.select<Firing>()), range_of(10, 20));
    removal_step(world);
    EXPECT_EQ(members(world.select<Body>()), std::vector<Entity>{});
}

// A by_key value is only ever replaced, so that its set follows it: find and
// the walk hand it out read-only even from a world that may be changed.
TEST(Walk, KeyedValuesAreReadOnlyAndOthersChangeable) {
    static_assert(std::is_same_v<decltype(std::declval<World&>().find<Team>(0)), const Team*>);
    static_assert(std::is_same_v<decltype(std::declval<World&>().find<Body>(0)), Body*>);
    static_assert(std::is_same_v<decltype(std::declval<const World&>().find<Body>(0)), const Body*>);
    World world;
    world.insert(3, Team{player_team});
    world.each<Team>(
        [](Entity, auto& team) { static_assert(std::is_const_v<std::remove_reference_t<decltype(team)>>); });
    EXPECT_EQ(world.find<Team>(3)->team, player_team);
    EXPECT_EQ(world.find<Team>(2), nullptr);
}

// Debug builds stop at a change to which entities hold a walked type: it
// would move or destroy values the walk is handing out, and visit or skip
// entities depending on their numbers.
TEST(WalkDeathTest, ChangingTheHoldersOfAWalkedTypeStops) {
#ifdef NDEBUG
    GTEST_SKIP() << "the walk's checks are assertions, compiled out of release builds";
#else
    struct Case {
        const char* what;
        std::function<void(World&, Entity)> change;
    };
    const Case cases[] = {
        {"inserting into the visited entity", [](World& w, Entity e) { w.insert(e, Firing{}); }},
        {"inserting into another entity", [](World& w, Entity) { w.insert(Entity{100}, Body{}); }},
        {"removing from the visited entity", [](World& w, Entity e) { w.remove<Body>(e); }},
        {"spawning a holder",
         [](World& w, Entity) { spawn(EntityTemplate().with(Body{}).with(Firing{}), w); }},
        {"deleting the condemned",
         [](World& w, Entity e) {
             w.kill_list.push_back(e);
             removal_step(w);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world = walk_fixture(range_of(0, 4), range_of(0, 4));
        const auto walk_and_change = [&] {
            world.each<Body, Firing>([&](Entity e, Body&, Firing&) { c.change(world, e); });
        };
        EXPECT_DEATH(walk_and_change(), "being walked");
    }
#endif
}

// The check lasts only as long as the walk, and a walk only reads the
// storages it names.
TEST(Walk, AfterTheWalkItsStoragesChangeFreely) {
    World world = walk_fixture(range_of(0, 4), range_of(0, 4));
    world.each<Body, Firing>([&](Entity, Body&, Firing&) {});
    std::as_const(world).each<Body>([](Entity, const Body&) {});
    world.insert(9, Body{});
    world.remove<Firing>(0);
    destroy_entity(world, 1);
    EXPECT_EQ(members(world.select<Body, Firing>()), (std::vector<Entity>{2, 3}));
}

}  // namespace
