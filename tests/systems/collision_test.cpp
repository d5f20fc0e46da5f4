/*
 * Holds the collision system to a slow but simple reference. find_contact_pairs must give the same
 * pairs in the same order as a full search of the grid, and collision_system must leave the same
 * world, released numbers and sounds as resolving every pair both ways and then running the
 * removal step. Small helpers fill a world with circles, ships and shots; the random crowds start
 * from fixed seeds, so a failure can be repeated. The remaining tests place a few entities by hand
 * to check touching, grid limits, resizing and odd numbers.
 */
#include "systems/collision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <utility>

#include "platform/platform.h"
#include "storage/canonical_text.h"
#include "systems/contact.h"
#include "systems/sound_files.h"

namespace {

// The grid in its plainest form, without any shortcut: all 126 cells, every
// participant tested against every cell, a set of handled pairs. The real
// system must produce the same pairs in the same order.
std::vector<ContactPair> reference_pairs(const World& world, ScreenSize screen) {
    std::vector<Entity> participants;
    // Members are visited in increasing order, so each cell lists its entities sorted and every
    // pair comes out lower number first. The set of handled pairs relies on that, as it never
    // looks for a pair the other way round.
    world.select<Body, CollisionRadius>().for_each([&](Entity e) { participants.push_back(e); });
    // Integer division drops the remainder: 1300 x 750 gives cells of 130 x 150, while a screen
    // narrower than 10 gives cells of width 0.
    const int cell_width = screen.width / 10;
    const int cell_height = screen.height / 5;

    std::vector<std::vector<Entity>> cells;
    // Two extra cells on each side of the 10 x 5 on the screen make 14 columns of 9 rows, 126 in
    // all. Columns form the outer loop, and this order decides the order of the pairs.
    for (int c = -2; c <= 11; ++c) {
        for (int r = -2; r <= 6; ++r) {
            const Rectangle rect{c * cell_width, r * cell_height, cell_width, cell_height};
            std::vector<Entity> cell;
            for (const Entity e : participants) {
                const Body body = *world.get<Body>(e);
                // A circle goes into every cell it touches, so one on a corner is listed in four
                // cells.
                if (CheckCollisionCircleRec(Vec2{body.x, body.y}, world.get<CollisionRadius>(e)->radius,
                                            rect)) {
                    cell.push_back(e);
                }
            }
            cells.push_back(cell);
        }
    }

    std::vector<ContactPair> pairs;
    std::set<std::pair<Entity, Entity>> handled;
    for (const std::vector<Entity>& cell : cells) {
        for (std::size_t i = 0; i < cell.size(); ++i) {
            for (std::size_t j = i + 1; j < cell.size(); ++j) {
                const Entity a = cell[i];
                const Entity b = cell[j];
                const Body ba = *world.get<Body>(a);
                const Body bb = *world.get<Body>(b);
                const bool overlap =
                    CheckCollisionCircles(Vec2{ba.x, ba.y}, world.get<CollisionRadius>(a)->radius,
                                          Vec2{bb.x, bb.y}, world.get<CollisionRadius>(b)->radius);
                // insert reports true only the first time, so a pair is kept once, at the place of
                // the first cell its two circles share.
                if (overlap && handled.insert({a, b}).second) pairs.push_back({a, b});
            }
        }
    }
    return pairs;
}

// In a world with no released numbers, circles are numbered in the order they are added. Several
// tests count on this when they name an entity by its number.
Entity add_circle(World& world, float x, float y, float radius) {
    const Entity e = create_entity(world);
    world.insert(e, Body{x, y, 0.0f, 0.0f});
    world.insert(e, CollisionRadius{radius});
    return e;
}

Entity add_ship(World& world, float x, float y, float radius, std::int32_t team) {
    const Entity e = add_circle(world, x, y, radius);
    // Every ship starts at 100, so the damage taken can be read straight off the shield.
    world.insert(e, Shield{}.set_current(100.0f));
    world.insert(e, Team{team});
    return e;
}

Entity add_shot(World& world, float x, float y, std::int32_t team, float damage) {
    // The radius is always 4; a test that needs another one inserts a second CollisionRadius over
    // it.
    const Entity e = add_circle(world, x, y, 4.0f);
    world.insert(e, Damage{damage});
    world.insert(e, Team{team});
    return e;
}

float shield_of(const World& world, Entity e) { return world.get<Shield>(e)->current; }

// One draw in 61 gives an odd value instead of the usual one.
float odd_value(std::mt19937& rng, float usual) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // The large values are there for arithmetic that overflows: 2e19 squared is 4e38, beyond the
    // largest float of about 3.4e38. At the other end, 1e-30 squared becomes 0.
    const float odd[] = {std::nanf(""), inf, -inf, 1e30f, -1e30f, 3e38f, 2e19f, -2e19f, 1e-30f};
    if (std::uniform_int_distribution<int>(0, 60)(rng) != 0) return usual;
    return odd[std::uniform_int_distribution<std::size_t>(0, std::size(odd) - 1)(rng)];
}

// A crowd with ordinary sizes, positions on and near cell edges, holes in the
// entity numbers, and now and then a NaN, an infinity or a huge value.
World random_crowd(std::mt19937& rng, int width, int height, int count) {
    World world;
    // The division is done on integers before the conversion, so that the cell edges match those
    // of the grid, even for widths that 10 does not divide.
    const float cw = static_cast<float>(width / 10);
    const float ch = static_cast<float>(height / 5);
    // The grid covers columns -2 to 11 and so ends at 12 cell widths. The range goes a cell and 60
    // more beyond it on both sides, so some circles lie wholly outside.
    std::uniform_real_distribution<float> x_of(-3.0f * cw - 60.0f, 13.0f * cw + 60.0f);
    std::uniform_real_distribution<float> y_of(-3.0f * ch - 60.0f, 8.0f * ch + 60.0f);
    std::uniform_int_distribution<int> pick(0, 9);
    // The ten entries match the ten values of pick. 4 is listed twice to come up twice as often,
    // and zero and negative radii are included on purpose.
    const float radii[] = {0.0f, 4.0f, 4.0f, 14.0f, 20.0f, 30.0f, -6.0f, 90.0f, 1.5f, 300.0f};
    for (int i = 0; i < count; ++i) {
        float x = x_of(rng);
        float y = y_of(rng);
        // Three in ten are moved to the nearest edge: with cells of 130, an x of 300 becomes 260.
        // The lower bound of 1 avoids dividing by zero on screens narrower than 10.
        if (pick(rng) < 3) x = std::round(x / std::max(cw, 1.0f)) * cw;  // on a column edge
        if (pick(rng) < 3) y = std::round(y / std::max(ch, 1.0f)) * ch;  // on a row edge
        const float radius = radii[pick(rng)];
        const Entity e = add_circle(world, odd_value(rng, x), odd_value(rng, y), odd_value(rng, radius));
        // Without a radius the entity takes no part in collisions, which leaves a gap in the
        // numbers of those that do.
        if (pick(rng) == 0) world.remove<CollisionRadius>(e);
    }
    return world;
}

TEST(FindContactPairs, MatchesTheLiteralGridOnRandomCrowds) {
    // The small screens test the rounding: 9 x 4 gives cells of size 0 both ways, 10 x 5 gives
    // cells of 1 x 1, and 640 x 2 has only a height of 0.
    const std::pair<int, int> screens[] = {{1300, 750}, {1600, 900}, {0, 0},   {5, 3},     {9, 4},   {10, 5},
                                           {13, 7},     {37, 1000},  {640, 2}, {300, 200}, {1, 1200}};
    std::mt19937 rng(12345);
    for (const auto& [width, height] : screens) {
        for (int round = 0; round < 12; ++round) {
            const int count = std::uniform_int_distribution<int>(0, 160)(rng);
            const World world = random_crowd(rng, width, height, count);
            const ScreenSize screen{width, height};
            const std::vector<ContactPair> expected = reference_pairs(world, screen);
            // Stopping at the first mismatch keeps the output short, and the message names the
            // screen and the round that failed.
            ASSERT_EQ(find_contact_pairs(world, screen), expected)
                << width << "x" << height << " round " << round << " count " << count;
        }
    }
}

TEST(FindContactPairs, AgreesWithTheLiteralGridOnDenseCrowds) {
    // Many overlaps at once: most pairs meet in several cells.
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> x_of(820.0f, 1060.0f);
    std::uniform_real_distribution<float> y_of(-50.0f, 800.0f);
    World world;
    // The circles crowd into a strip 240 wide, less than two columns, with every third one large.
    for (int i = 0; i < 400; ++i) add_circle(world, x_of(rng), y_of(rng), i % 3 == 0 ? 30.0f : 4.0f);
    const std::vector<ContactPair> expected = reference_pairs(world, start_screen);
    // Guards the comparison below, which two empty lists would also pass.
    ASSERT_GT(expected.size(), 100u);
    EXPECT_EQ(find_contact_pairs(world, start_screen), expected);
}

TEST(FindContactPairs, OrdersPairsByTheirFirstSharedCell) {
    World world;
    // Entities 0 and 1 meet in column 5; entities 2 and 3 in column 1: that pair comes first.
    const Entity a = add_circle(world, 700.0f, 375.0f, 10.0f);
    const Entity b = add_circle(world, 710.0f, 375.0f, 10.0f);
    const Entity c = add_circle(world, 200.0f, 375.0f, 10.0f);
    const Entity d = add_circle(world, 210.0f, 375.0f, 10.0f);
    // Sorting by entity number would put {a, b} first. Column 1 covers x 130 to 260 and is
    // searched before column 5, which covers 650 to 780.
    EXPECT_EQ(find_contact_pairs(world, start_screen), (std::vector<ContactPair>{{c, d}, {a, b}}));
}

TEST(FindContactPairs, WhereACircleCountsAsInTheGrid) {
    // 1300 x 750: cells of 130 x 150, the grid spans x -260..1560 and y -300..1050.
    struct Case {
        const char* name;
        float x, y, radius;
        bool collides;
    };
    const Case cases[] = {
        {"touching the left end", -280.0f, 375.0f, 20.0f, true},
        {"wholly left of the grid", -280.5f, 375.0f, 20.0f, false},
        {"touching the right end", 1580.0f, 375.0f, 20.0f, true},
        {"wholly right of the grid", 1580.5f, 375.0f, 20.0f, false},
        {"wholly above the grid", 650.0f, -320.5f, 20.0f, false},
        {"wholly below the grid", 650.0f, 1070.5f, 20.0f, false},
    };
    for (const Case& c : cases) {
        World world;
        // A partner inside the grid that overlaps it: only the grid can keep them apart.
        const float side = c.x < 0.0f ? -1.0f : (c.x > 1300.0f ? 1.0f : 0.0f);
        const float up = c.y < 0.0f ? -1.0f : (c.y > 750.0f ? 1.0f : 0.0f);
        // The partner sits 30 further in, and 30 is less than the 40 of both radii together, so
        // the two overlap in every case. For x = -280.5 the partner is at -250.5, inside the grid.
        add_circle(world, c.x - side * 30.0f, c.y - up * 30.0f, 20.0f);
        add_circle(world, c.x, c.y, c.radius);
        EXPECT_EQ(find_contact_pairs(world, start_screen).size(), c.collides ? 1u : 0u) << c.name;
    }
}

TEST(CollisionSystem, TouchingCirclesCollide) {
    for (const float gap : {0.0f, 0.01f}) {
        World world;
        StartedSounds sounds;
        const Entity ship = add_ship(world, 100.0f, 100.0f, 20.0f, 0);
        // 30-40-50 triangle: the centres are exactly 20 + 30 apart, plus the gap.
        const Entity other = add_shot(world, 130.0f + gap, 140.0f, 1, 5.0f);
        // add_shot gives a radius of 4, so it is replaced here to make the radii add up to 50.
        world.insert(other, CollisionRadius{30.0f});
        collision_system(world, start_screen, sounds);
        // Exact contact counts as a hit, which costs the ship 5 and uses up the shot. With the gap
        // of 0.01 nothing happens to either.
        EXPECT_EQ(shield_of(world, ship), gap == 0.0f ? 95.0f : 100.0f) << gap;
        EXPECT_EQ(world.has<Body>(other), gap != 0.0f) << gap;
    }
}

TEST(CollisionSystem, APairSharingSeveralCellsIsResolvedOnceEachWay) {
    // Two collectors that are also power-ups: every resolve_contact call picks
    // one up and notes one sound, so the sounds count the calls.
    // Inside one cell, straddling a column edge (2 cells) and a corner (4 cells).
    const Vec2 spots[] = {{65.0f, 75.0f}, {130.0f, 75.0f}, {130.0f, 150.0f}, {390.0f, 450.0f}};
    // The last spot is a corner as well, at 3 x 130 and 3 x 150.
    for (const Vec2 spot : spots) {
        World world;
        StartedSounds sounds;
        const Entity a = add_circle(world, spot.x - 3.0f, spot.y, 20.0f);
        const Entity b = add_circle(world, spot.x + 3.0f, spot.y + 1.0f, 20.0f);
        for (const Entity e : {a, b}) {
            world.insert(e, PlayerControl{});
            world.insert(e, UpgradeBay{100.0f, 100.0f, {}, 0, nullptr});
            world.insert(e, Upgrade{}.set_pickup_sound("item-pickup.wav"));
        }
        // Even with four cells in common there must be one pair, or the sounds counted below would
        // double.
        EXPECT_EQ(find_contact_pairs(world, start_screen), (std::vector<ContactPair>{{a, b}}));
        collision_system(world, start_screen, sounds);
        EXPECT_EQ(sounds.size(), 2u) << spot.x << "," << spot.y;
        // Each entity is picked up by the other, so both are gone afterwards and their numbers are
        // released in increasing order.
        EXPECT_EQ(world.free_entities, (std::vector<Entity>{a, b}));
    }
}

TEST(CollisionSystem, AShotTouchingTwoEnemiesHurtsBothAndGoesOnce) {
    World world;
    StartedSounds sounds;
    const Entity left = add_ship(world, 500.0f, 300.0f, 20.0f, 1);
    // The shot is 22 away from each enemy and the radii add up to 24, so it touches both at once.
    // The enemies are 44 apart and do not touch each other.
    const Entity shot = add_shot(world, 522.0f, 300.0f, 0, 10.0f);
    const Entity right = add_ship(world, 544.0f, 300.0f, 20.0f, 1);
    // A friend of the shot's team is touched too, and not hurt.
    const Entity friendly = add_ship(world, 522.0f, 320.0f, 20.0f, 0);
    collision_system(world, start_screen, sounds);

    EXPECT_EQ(shield_of(world, left), 90.0f);
    EXPECT_EQ(shield_of(world, right), 90.0f);
    EXPECT_EQ(shield_of(world, friendly), 100.0f);
    EXPECT_FALSE(world.has<Body>(shot));
    // A hit only condemns the shot, which stays until the removal step at the end. That is why the
    // second enemy is still hurt, and why the number is released once.
    EXPECT_EQ(world.free_entities, std::vector<Entity>{shot});
    EXPECT_TRUE(world.kill_list.empty());
}

TEST(CollisionSystem, CellsFollowAResize) {
    World world;
    StartedSounds sounds;
    const Entity ship = add_ship(world, 1700.0f, 375.0f, 20.0f, 1);
    add_shot(world, 1700.0f, 375.0f, 0, 10.0f);

    // The ship reaches left to 1680, which is past the end of this grid, so it is in no cell
    // although the shot lies right on it.
    collision_system(world, ScreenSize{1300, 750}, sounds);  // grid ends at x 1560
    EXPECT_EQ(shield_of(world, ship), 100.0f);

    // Cells are now 160 wide and twelve of them reach 1920. The same two entities collide without
    // having moved, so the cell size must come from the screen passed in.
    collision_system(world, ScreenSize{1600, 900}, sounds);  // grid ends at x 1920
    EXPECT_EQ(shield_of(world, ship), 90.0f);
}

TEST(CollisionSystem, WithNothingToResolveTheRemovalStepStillRuns) {
    World world;
    StartedSounds sounds;
    const Entity lonely = add_ship(world, 10.0f, 10.0f, 20.0f, 1);
    const Entity condemned = create_entity(world);
    // The entity is condemned before the system runs and has no circle, so only the removal step
    // can take it off the list.
    world.kill_list.push_back(condemned);
    collision_system(world, start_screen, sounds);
    EXPECT_TRUE(world.kill_list.empty());
    EXPECT_EQ(world.free_entities, std::vector<Entity>{condemned});
    EXPECT_EQ(shield_of(world, lonely), 100.0f);
}

TEST(CollisionSystem, OddValuesNeitherCrashNorCollideWithOrdinaryCircles) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    World world;
    StartedSounds sounds;
    const Entity ship = add_ship(world, 650.0f, 375.0f, 20.0f, 1);
    // One ship stands at an ordinary place, and none of these positions may reach it or upset the
    // choice of cells.
    const Vec2 positions[] = {
        {std::nanf(""), 375.0f}, {inf, 375.0f}, {-inf, -inf}, {3e38f, 375.0f}, {-3e38f, 1e30f}};
    for (const Vec2 p : positions) add_shot(world, p.x, p.y, 0, 10.0f);
    add_shot(world, 650.0f, 375.0f, 0, 10.0f);
    // The last shot lies exactly on the ship and would hit it with its radius of 4. Comparisons
    // with NaN are false, so with this radius it touches nothing.
    world.insert(static_cast<Entity>(world.next_entity - 1), CollisionRadius{std::nanf("")});
    collision_system(world, start_screen, sounds);
    EXPECT_EQ(shield_of(world, ship), 100.0f);
    // No shot was used up either, which rules out a contact that left the shield unchanged.
    EXPECT_TRUE(world.free_entities.empty());
}

TEST(CollisionSystem, AnInfiniteRadiusReachesEveryCell) {
    World world;
    StartedSounds sounds;
    // The two ships stand in the first and the last cell of the grid, at opposite corners.
    const Entity far_ship = add_ship(world, -250.0f, -290.0f, 5.0f, 1);
    const Entity near_ship = add_ship(world, 1500.0f, 1000.0f, 5.0f, 1);
    add_shot(world, 650.0f, 375.0f, 0, 10.0f);
    // Entity 2 is the shot, the third one created.
    world.insert(static_cast<Entity>(2), CollisionRadius{std::numeric_limits<float>::infinity()});
    collision_system(world, start_screen, sounds);
    EXPECT_EQ(shield_of(world, far_ship), 90.0f);
    EXPECT_EQ(shield_of(world, near_ship), 90.0f);
}

}  // namespace

namespace {

// Everything a contact can change, in entity order.
std::string contact_state(const World& world) {
    std::string out;
    // The loop runs over every number ever given out, so a deleted entity shows up as an empty
    // template, and a difference in who was deleted changes the text.
    for (Entity e = 0; e < world.next_entity; ++e) {
        out += std::to_string(e) + " " + canonical_text(template_from_entity(world, e)) + "\n";
    }
    return out;
}

// A mixed crowd on which every contact rule has work: two players, power-ups,
// ships and shots of both teams and of teams -1 and -2, team-less damagers
// and victims, and inert circles that no rule involves.
World mixed_crowd(std::mt19937& rng, int count) {
    World world;
    std::uniform_real_distribution<float> x_of(-100.0f, 1400.0f);
    std::uniform_real_distribution<float> y_of(-100.0f, 850.0f);
    // Kinds 0 to 6 have a case of their own and 7 falls to the default, the inert circle.
    std::uniform_int_distribution<int> kind(0, 7);
    UpgradeBay bay{350.0f, 350.0f, {}, 0, nullptr};
    for (int i = 0; i < count; ++i) {
        const float x = x_of(rng);
        const float y = y_of(rng);
        switch (kind(rng)) {
            case 0: add_ship(world, x, y, 20.0f, 0); break;
            case 1: add_ship(world, x, y, 20.0f, 1); break;
            case 2: add_shot(world, x, y, 0, 10.0f); break;
            case 3: add_shot(world, x, y, 1, 2.0f); break;
            case 4: {
                const Entity e = add_circle(world, x, y, 20.0f);
                world.insert(e, Upgrade{});
                break;
            }
            case 5: {
                const Entity e = add_circle(world, x, y, 12.0f);  // no team either way
                // Even positions in the loop give something that only deals damage, odd ones
                // something that only takes it.
                if (i % 2 == 0)
                    world.insert(e, Damage{3.0f});
                else
                    world.insert(e, Shield{});
                break;
            }
            case 6: {
                // Negative teams are as ordinary as any other.
                const std::int32_t team = -1 - i % 2;
                // i modulo 4 picks one of four mixes: 0 is a ship of team -1, 1 a ship of team -2,
                // 2 a shot of team -1 and 3 a shot of team -2.
                if (i % 4 < 2)
                    add_ship(world, x, y, 20.0f, team);
                else
                    add_shot(world, x, y, team, 5.0f);
                break;
            }
            default: add_circle(world, x, y, 8.0f); break;
        }
    }
    // The two players are added apart from the random kinds, so every crowd has them, and their
    // radius of 60 brings them many contacts.
    for (int p = 0; p < 2; ++p) {
        const Entity player = add_ship(world, x_of(rng), y_of(rng), 60.0f, 0);
        world.insert(player, PlayerControl{});
        world.insert(player, bay);
    }
    return world;
}

TEST(CollisionSystem, SkippingPairsNoRuleActsOnChangesNothing) {
    std::mt19937 rng(777);
    for (int round = 0; round < 20; ++round) {
        World fast = mixed_crowd(rng, 300);
        // The copy is taken before either run, so both start from the same crowd.
        World every_pair = fast;

        StartedSounds fast_sounds;
        collision_system(fast, start_screen, fast_sounds);

        StartedSounds sounds;
        // The pairs are found once, before anything is resolved, so changes made by one contact
        // cannot alter the list.
        for (const ContactPair& pair : find_contact_pairs(every_pair, start_screen)) {
            resolve_contact(every_pair, pair.first, pair.second, sounds);
            // The roles depend on the order of the arguments, so each pair is resolved in both
            // directions, the lower number first.
            resolve_contact(every_pair, pair.second, pair.first, sounds);
        }
        // Deleting has to wait until all pairs are done, because a condemned entity may still
        // appear in later ones.
        removal_step(every_pair);

        ASSERT_EQ(contact_state(fast), contact_state(every_pair)) << "round " << round;
        // The order matters here too, since it decides which numbers later entities receive.
        ASSERT_EQ(fast.free_entities, every_pair.free_entities) << "round " << round;
        ASSERT_EQ(sound_files(fast_sounds), sound_files(sounds)) << "round " << round;
    }
}

}  // namespace
