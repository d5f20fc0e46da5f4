/*
 * Runs single updates on small worlds and checks both the state left behind and the record each
 * update returns. An update prints nothing itself; it reports the spawned frame, which a separate
 * function turns into a line, and the sounds to play. Much of the file is about the order of the
 * rules inside one update: each fixture is placed so that two neighbouring rules give a different
 * result when swapped.
 */
#include "game/frame.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/window_size.h"
#include "input/held_keys.h"
#include "platform/headless.h"

namespace {

// A game whose schedule holds the given frames, each spawning `per_entry`
// inert entities.
GameState game_with_schedule(std::initializer_list<std::uint64_t> frames, int per_entry) {
    // Filled completely before it is handed over, because the game holds it through a pointer to
    // const and cannot insert into it later.
    SpawnSchedule schedule;
    for (std::uint64_t f : frames) {
        SpawnGroup group;
        for (int i = 0; i < per_entry; ++i) group.push(EntityTemplate().with(Team{i}).build());
        schedule.insert(f, {group});
    }
    GameState game;
    game.schedule = std::make_shared<const SpawnSchedule>(std::move(schedule));
    return game;
}

// The frames whose entries `n` updates report spawned, in order. The
// updates themselves write nothing.
std::vector<std::uint64_t> run_updates(GameState& game, int n) {
    std::vector<std::uint64_t> spawned;
    testing::internal::CaptureStdout();
    for (int i = 0; i < n; ++i) {
        // The condition tests whether a frame was reported, not its number, so frame 0 is
        // collected as well.
        if (const auto frame = update(game, UpdateInput{}).spawned_frame) spawned.push_back(*frame);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "the program writes the spawning line";
    return spawned;
}

using Frames = std::vector<std::uint64_t>;

TEST(Update, SpawnsTheCurrentFramesEntryOnceAndReportsIt) {
    GameState game = game_with_schedule({0, 2}, 2);
    EXPECT_EQ(run_updates(game, 1), Frames{0});
    EXPECT_EQ(game.frame_number, 1u);
    EXPECT_EQ(game.world.next_entity, 2);
    // Still 2 although frame 0 has spawned: an entry is found by its frame number and is not taken
    // out.
    EXPECT_EQ(game.schedule->size(), 2u) << "the schedule is only read, so copies of the state share it";

    EXPECT_EQ(run_updates(game, 1), Frames{}) << "frame 1 has no entry";
    EXPECT_EQ(game.world.next_entity, 2);
    EXPECT_EQ(run_updates(game, 1), Frames{2});
    EXPECT_EQ(game.world.next_entity, 4);
    EXPECT_EQ(game.frame_number, 3u);
}

TEST(Update, AnEmptyEntryIsStillReported) {
    SpawnSchedule schedule;
    // An entry without groups and one holding an empty group both count as spawned, though no
    // entity comes of either.
    schedule.insert(0, {});
    schedule.insert(1, {SpawnGroup{}});
    GameState game;
    game.schedule = std::make_shared<const SpawnSchedule>(std::move(schedule));
    EXPECT_EQ(run_updates(game, 2), (Frames{0, 1}));
    EXPECT_EQ(game.world.next_entity, 0);
}

TEST(Update, WithoutScheduleOnlyTheFrameAdvances) {
    GameState game;
    EXPECT_EQ(run_updates(game, 3), Frames{});
    EXPECT_EQ(game.frame_number, 3u);
}

TEST(UpdateOutput, TheSpawningLineIsWrittenForASpawnedEntryOnly) {
    // A missing frame writes nothing while frame 0 writes a line, so the two must not be confused.
    // The largest value checks that the number is printed as unsigned 64-bit.
    const std::pair<std::optional<std::uint64_t>, std::string> cases[] = {
        {std::nullopt, ""},
        {0, "Spawning on frame 0\n"},
        {239760, "Spawning on frame 239760\n"},
        {std::numeric_limits<std::uint64_t>::max(), "Spawning on frame 18446744073709551615\n"},
    };
    for (const auto& [frame, line] : cases) {
        UpdateOutput output;
        output.spawned_frame = frame;
        testing::internal::CaptureStdout();
        write_spawning_line(output);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), line);
    }
}

TEST(Update, RefusesToWrapTheFrameNumber) {
    GameState game;
    // One more step from the largest value would wrap to 0, so the update has to throw.
    game.frame_number = std::numeric_limits<std::uint64_t>::max();
    EXPECT_THROW(update(game, UpdateInput{}), std::overflow_error);
}

TEST(Update, TheRulesReadTheRecordTheyAreGivenAndNotTheKeyboard) {
    GameState game;
    const Entity ship = create_entity(game.world);
    game.world.insert(ship, PlayerControl{});
    game.world.insert(ship, Body{600, 300});
    game.world.insert(ship, UpgradeBay{350, 350, {}, 0, nullptr});
    // The keyboard holds A while the record holds D, so the two sources disagree during the
    // update.
    headless::set_keys_down({KEY_A});
    UpdateInput input;
    input.down.add(GameKey::d);
    input.screen = ScreenSize{700, 400};
    update(game, input);
    headless::set_keys_down({});
    EXPECT_EQ(game.input.down, input.down);
    EXPECT_EQ(game.input.screen, input.screen);
    // D as the record says (not A as the keyboard), stopped by the record's
    // screen: 700 - 140.
    EXPECT_EQ(game.world.get<Body>(ship)->x, 560.0f);
}

// The order of the systems inside one update, seen from outside: each case
// fails when two of the systems it names run the other way round.
UpdateInput on_the_start_screen() {
    UpdateInput input;
    input.screen = start_screen;
    return input;
}

// A ship with a shield of 1 that regenerates 1 per update, and an enemy
// shot of `damage` touching it.
struct ShipUnderFire {
    // The centres are 5 apart and the radii add up to 23, so the two touch from the start. Neither
    // moves, so the outcome rests on the shield arithmetic alone. A regeneration of 60 per second
    // is 1 per update at 60 updates a second.
    GameState game;
    Entity ship = 0;
    Entity shot = 0;

    explicit ShipUnderFire(float damage) {
        World& world = game.world;
        ship = create_entity(world);
        world.insert(ship, Body{400, 300});
        world.insert(ship, CollisionRadius{20});
        world.insert(ship, Shield{}.set_current(1.0f).set_regen(60.0f));
        world.insert(ship, Team{1});
        shot = create_entity(world);
        world.insert(shot, Body{405, 300});
        world.insert(shot, CollisionRadius{3});
        world.insert(shot, Damage{damage});
        world.insert(shot, Team{2});
    }
};

TEST(UpdateOrder, AHitThatTakesAShieldBelowZeroRemovesTheShipInTheSameUpdate) {
    // The ship's regeneration would lift -0.5 back to +0.5 if it came before
    // the death check: the collision, then the death, then the regeneration.
    ShipUnderFire fight(1.5f);
    update(fight.game, on_the_start_screen());
    const World& world = fight.game.world;
    // A removed entity loses its components, so a missing Body shows that the death was carried
    // out and not just noted.
    EXPECT_FALSE(world.has<Body>(fight.ship)) << "the ship outlived the update that broke its shield";
    EXPECT_FALSE(world.has<Body>(fight.shot));
    EXPECT_TRUE(world.kill_list.empty());
}

// A shield of exactly 0 does not kill; only a value below 0 does, so this ship lives on to be
// regenerated.
TEST(UpdateOrder, AHitThatLeavesTheShieldAtZeroIsRegeneratedInTheSameUpdate) {
    ShipUnderFire fight(1.0f);
    update(fight.game, on_the_start_screen());
    const World& world = fight.game.world;
    // Checked first, because the shield is dereferenced below and would be gone if the ship had
    // died.
    ASSERT_TRUE(world.has<Shield>(fight.ship));
    // Damage first (1 - 1 = 0), then one update's regeneration (60 / 60).
    EXPECT_NEAR(world.get<Shield>(fight.ship)->current, 1.0f, 1e-5f);
}

TEST(UpdateOrder, AWeaponWhoseCooldownReachesZeroFiresInThatUpdateAndItsShotMovesFromTheNext) {
    GameState game;
    World& world = game.world;
    const Entity shooter = create_entity(world);
    world.insert(shooter, Body{100, 200});
    Weapon weapon;
    // Counted down to 0 in the coming update, which is the value at which the weapon fires.
    weapon.cooldown = 1;
    weapon.interval = 5.0f;
    weapon.projectile_speed = 600.0f;
    weapon.muzzle_offset = 40.0f;
    weapon.projectile = std::make_shared<const EntityTemplate>(EntityTemplate{}.with(Damage{1.0f}));
    world.insert(shooter, std::move(weapon));
    world.insert(shooter, Firing{});

    update(game, on_the_start_screen());
    std::vector<Entity> shots;
    // The shooter carries no Damage component, so this selection finds just the shots.
    world.select<Damage>().for_each([&](Entity e) { shots.push_back(e); });
    ASSERT_EQ(shots.size(), 1u) << "the cooldown reached 0 but the weapon did not fire";
    // The full interval, not 4: the cooldown is set when the weapon fires, after this update's
    // countdown has run.
    EXPECT_EQ(world.get<Weapon>(shooter)->cooldown, 5);
    // Fired after the motion: the shot is still at the muzzle.
    const Body fired = *world.get<Body>(shots[0]);
    // The shooter's x of 100 plus the muzzle offset of 40. Motion in the same update would have
    // made it 150.
    EXPECT_FLOAT_EQ(fired.x, 140.0f);
    EXPECT_FLOAT_EQ(fired.y, 200.0f);
    EXPECT_FLOAT_EQ(fired.vx, 600.0f);

    update(game, on_the_start_screen());
    // One update of motion at 600 per second adds 600 / 60 = 10.
    EXPECT_FLOAT_EQ(world.get<Body>(shots[0])->x, 150.0f);
}

// More pairs of neighbouring rules whose order shows, each a small fixture
// run through one update on the start screen (1300 x 750, so the right cull
// line is at x = 1420). A case names the rules whose swap it catches.
struct OrderCase {
    const char* order;
    // Each case starts with an empty world, so entities are numbered from 0 in the order build
    // makes them, and the checks rely on those numbers.
    std::function<void(World&)> build;
    std::function<void(const World&, const UpdateOutput&)> check;
    std::string_view keys_before = "";  // held in the update before this one
    std::string_view keys_now = "";
};

Entity make(World& world, Body body) {
    const Entity e = create_entity(world);
    world.insert(e, body);
    return e;
}

// A ship of team 1 with a shield of 5 that does not regenerate, at (x, 300).
Entity target(World& world, float x) {
    const Entity e = make(world, Body{x, 300});
    world.insert(e, CollisionRadius{20});
    world.insert(e, Shield{}.set_current(5.0f));
    world.insert(e, Team{1});
    return e;
}

// A shot of team 2 that takes 1 off a shield.
Entity shot(World& world, Body body) {
    const Entity e = make(world, body);
    world.insert(e, CollisionRadius{3});
    world.insert(e, Damage{1.0f});
    world.insert(e, Team{2});
    return e;
}

float shield_of(const World& world, Entity e) { return world.get<Shield>(e)->current; }

const OrderCase order_cases[] = {
    {"stop_at_x before motion: a ship that reached its line does not move on",
     [](World& world) {
         // At -600 one update of motion covers 10, so motion running first would carry the ship
         // from 500 to 490.
         world.insert(make(world, Body{500, 300, -600, 0}), StopAtX{500});
     },
     [](const World& world, const UpdateOutput&) { EXPECT_FLOAT_EQ(world.get<Body>(0)->x, 500.0f); }},
    {"motion before cull: a shot that crosses the cull line is gone in the same update",
     [](World& world) {
         // Motion takes the shot from 1415 to 1425, past the line at 1420. Culling first would
         // still see 1415 and keep it for another update.
         world.insert(make(world, Body{1415, 300, 600, 0}), CullRight{});
     },
     [](const World& world, const UpdateOutput&) { EXPECT_FALSE(world.has<Body>(0)); }},
    {"cull before collision: a culled shot hits nothing",
     [](World& world) {
         // The target lies beyond the cull line as well, but carries no CullRight, so it stays and
         // its shield can show whether the shot hit.
         target(world, 1430);
         world.insert(shot(world, Body{1430, 300}), CullRight{});
     },
     [](const World& world, const UpdateOutput&) {
         EXPECT_FALSE(world.has<Body>(1));
         EXPECT_FLOAT_EQ(shield_of(world, 0), 5.0f);
     }},
    {"collision before countdown: a shot in its last update still hits",
     [](World& world) {
         target(world, 400);
         // A countdown of 0 runs out in this update. The shot is gone afterwards, yet it has taken
         // the shield from 5 to 4; with the countdown first it could not have hit.
         world.insert(shot(world, Body{400, 300}), Countdown{0});
     },
     [](const World& world, const UpdateOutput&) {
         EXPECT_FALSE(world.has<Body>(1));
         EXPECT_FLOAT_EQ(shield_of(world, 0), 4.0f);
     }},
    {"countdown before death: a countdown kills in the same update, its effect before a broken shield's",
     [](World& world) {
         // Both entities die in this update, one by its countdown and one by a shield already
         // below 0. Their different sounds make the order of the two deaths visible in the output.
         world.insert(make(world, Body{100, 300}), Countdown{0});
         world.insert(0, DeathEffect{}.set_sound("bomb-explode.wav"));
         world.insert(make(world, Body{200, 300}), Shield{}.set_current(-1.0f));
         world.insert(1, DeathEffect{}.set_sound("laser001.wav"));
     },
     [](const World& world, const UpdateOutput& out) {
         EXPECT_TRUE(world.kill_list.empty() && !world.has<Body>(0) && !world.has<Body>(1));
         ASSERT_EQ(out.sounds.size(), 2u);
         EXPECT_EQ(file_of(out.sounds[0]), "bomb-explode.wav");
         EXPECT_EQ(file_of(out.sounds[1]), "laser001.wav");
     }},
    {"keyboard_control before vertical_wave: a steered ship that also sways is held at the top, then sways",
     [](World& world) {
         // Two ships with the same sway start at the same height, and only ship 0 is steered. Ship
         // 1 serves as the measure, so the size of the sway need not be worked out here. Were the
         // sway applied first, the keyboard rule would then act on the swayed position and the
         // heights would differ.
         for (const float x : {400.0f, 600.0f})
             world.insert(make(world, Body{x, 40}), VerticalWave{1.0f, 0, 30.0f});
         world.insert(0, PlayerControl{});
         world.insert(0, UpgradeBay{350, 350, {}, 0, nullptr});
     },
     [](const World& world, const UpdateOutput&) {
         EXPECT_GT(world.get<Body>(0)->y, 40.0f);
         EXPECT_FLOAT_EQ(world.get<Body>(0)->y, world.get<Body>(1)->y)
             << "the same sway as a ship not steered";
     },
     "", "W"},
    {"keyboard_control before upgrade_install: releasing fire starts an installation in the same update",
     [](World& world) {
         const Entity ship = make(world, Body{400, 300});
         world.insert(ship, PlayerControl{});
         world.insert(ship, UpgradeBay{350, 350, {EntityTemplate{}.with(Upgrade{}).build()}, 0, nullptr});
         // No earlier update is run, so the state that holding F would have left is put in by
         // hand. The keys then say F was held before and is not now, which is a release.
         world.insert(ship, Firing{});
     },
     [](const World& world, const UpdateOutput&) {
         EXPECT_TRUE(world.has<HoldingFire>(0));
         // The installation has advanced one step from 0 already, so it saw the release made
         // earlier in the same update.
         EXPECT_EQ(world.get<UpgradeBay>(0)->progress, 1);
     },
     "F", ""},
};

TEST(UpdateOrder, EachRuleSeesWhatTheOneBeforeItLeft) {
    for (const OrderCase& c : order_cases) {
        SCOPED_TRACE(c.order);
        GameState game;
        c.build(game.world);
        UpdateInput input = on_the_start_screen();
        // The order of these two calls matters: the second sets the keys of this update, and the
        // first's become those of the update before.
        hold(input, c.keys_before);
        hold(input, c.keys_now);
        const UpdateOutput out = update(game, input);
        // The check gets the returned record as well as the world, since sounds appear only in the
        // record.
        c.check(game.world, out);
    }
}

TEST(FramePass, DrawsTheCounterFirstAndEndsWithAnEmptyKillList) {
    GameState game = game_with_schedule({0}, 1);
    update(game, UpdateInput{});
    draw_frame(game.world);
    // Guards the calls to front() below, which are undefined on an empty list.
    ASSERT_FALSE(headless::draw_calls().empty());
    EXPECT_EQ(headless::draw_calls().front().kind, headless::DrawCall::Kind::fps);
    EXPECT_EQ(headless::draw_calls().front().dest.x, 3);
    EXPECT_EQ(headless::draw_calls().front().dest.y, 3);
    EXPECT_TRUE(game.world.kill_list.empty());
}

}  // namespace
