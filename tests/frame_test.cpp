/*
 * Runs whole updates on small game states and checks the printed spawning lines, the entities
 * created and the frame number. Standard output is captured around the updates, so announcements
 * are compared as exact text. The last two tests cover where the input comes from and what a full
 * frame draws first.
 */
#include "frame.h"

#include <gtest/gtest.h>

#include "platform/headless.h"

namespace {

// A game whose schedule holds the given frames, each spawning `per_entry`
// inert entities.
GameState game_with_schedule(std::initializer_list<std::uint64_t> frames, int per_entry) {
    GameState game;
    // The schedule is optional and starts out absent, so it has to be created before anything is
    // inserted.
    game.schedule.emplace();
    for (std::uint64_t f : frames) {
        SpawnGroup group;
        for (int i = 0; i < per_entry; ++i) group.push(EntityTemplate().with(Team{i}).build());
        game.schedule->insert(f, {group});
    }
    return game;
}

// Returns the text of all n updates joined together, so an update that prints nothing adds
// nothing.
std::string run_updates(GameState& game, int n) {
    testing::internal::CaptureStdout();
    for (int i = 0; i < n; ++i) update(game, UpdateInput{});
    return testing::internal::GetCapturedStdout();
}

TEST(Update, SpawnsTheCurrentFramesEntryOnceAndAnnouncesIt) {
    GameState game = game_with_schedule({0, 2}, 2);
    EXPECT_EQ(run_updates(game, 1), "Spawning on frame 0\n");
    EXPECT_EQ(game.frame_number, 1u);
    // Entity numbers are handed out from 0, so this counts the entities made so far: 2 after frame
    // 0, and still 2 after the empty frame 1.
    EXPECT_EQ(game.world.next_entity, 2);
    EXPECT_FALSE(game.schedule->remove(0).has_value()) << "the entry is consumed";

    EXPECT_EQ(run_updates(game, 1), "") << "frame 1 has no entry";
    EXPECT_EQ(game.world.next_entity, 2);
    EXPECT_EQ(run_updates(game, 1), "Spawning on frame 2\n");
    EXPECT_EQ(game.world.next_entity, 4);
    EXPECT_EQ(game.frame_number, 3u);
}

TEST(Update, AnEmptyEntryStillPrintsItsLine) {
    GameState game;
    game.schedule.emplace();
    // One entry has no groups and the next has a single group with no templates; both are
    // announced, though neither creates an entity.
    game.schedule->insert(0, {});
    game.schedule->insert(1, {SpawnGroup{}});
    EXPECT_EQ(run_updates(game, 2), "Spawning on frame 0\nSpawning on frame 1\n");
    EXPECT_EQ(game.world.next_entity, 0);
}

TEST(Update, WithoutScheduleOnlyTheFrameAdvances) {
    GameState game;
    EXPECT_EQ(run_updates(game, 3), "");
    EXPECT_EQ(game.frame_number, 3u);
}

TEST(Update, RefusesToWrapTheFrameNumber) {
    GameState game;
    // At the largest 64-bit value one more step would wrap to 0, so the update throws instead.
    game.frame_number = std::numeric_limits<std::uint64_t>::max();
    EXPECT_THROW(update(game, UpdateInput{}), std::overflow_error);
}

TEST(Update, TheRulesReadTheRecordTheyAreGivenAndNotTheKeyboard) {
    GameState game;
    const Entity ship = create_entity(game.world);
    game.world.insert(ship, PlayerControl{});
    game.world.insert(ship, Body{600, 300});
    game.world.insert(ship, UpgradeBay{350, 350, {}, 0, nullptr});
    headless::set_keys_down({KEY_A});
    UpdateInput input;
    input.down.add(GameKey::d);
    input.screen = ScreenSize{700, 400};
    update(game, input);
    // Releases the key again so that it does not stay held for tests that run later in the same
    // process.
    headless::set_keys_down({});
    EXPECT_EQ(game.input.down, input.down);
    EXPECT_EQ(game.input.screen, input.screen);
    // D as the record says (not A as the keyboard), stopped by the record's
    // screen: 700 - 140.
    EXPECT_EQ(game.world.get<Body>(ship)->x, 560.0f);
}

TEST(FramePass, DrawsTheCounterFirstAndEndsWithAnEmptyKillList) {
    GameState game = game_with_schedule({0}, 1);
    // Captured only to keep the spawning line out of the test log; the text is thrown away.
    testing::internal::CaptureStdout();
    frame_pass(game, UpdateInput{});
    testing::internal::GetCapturedStdout();
    // Stops the test here when nothing was drawn, because front() on an empty list is undefined.
    ASSERT_FALSE(headless::draw_calls().empty());
    EXPECT_EQ(headless::draw_calls().front().kind, headless::DrawCall::Kind::fps);
    EXPECT_EQ(headless::draw_calls().front().dest.x, 3);
    EXPECT_EQ(headless::draw_calls().front().dest.y, 3);
    EXPECT_TRUE(game.world.kill_list.empty());
}

}  // namespace
