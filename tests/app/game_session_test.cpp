/*
 * Drives game_pass headless on a GameSession to test pausing during a recording, playing a replay
 * to its end, and the length that replay_of gives a script. The fixture starts a fresh session; a
 * test then feeds it one input sample a pass and looks at the state, the recorder, the window size
 * and the texts drawn.
 */
#include "app/game_session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "app/game_pass.h"
#include "file_text.h"
#include "game/frame.h"
#include "game/state_block.h"
#include "input/held_keys.h"
#include "platform/headless.h"
#include "platform/headless/headless_guard.h"

namespace {

namespace fs = std::filesystem;

class GameSessionTest : public testing::Test {
protected:
    void SetUp() override {
        headless::set_screen_size(start_screen.width, start_screen.height);
        headless::set_draw_recording(false);
        start_up(session.state);
    }

    const HeadlessGuard guard;
    GameSession session;
};

TEST_F(GameSessionTest, PausedPassesRunNoUpdateRecordNothingAndShowTheLabel) {
    const fs::path file = fs::temp_directory_path() / ("kestrix_session_" + std::to_string(::getpid()));
    session.recorder = record_to_file(file.string());
    const InputSample live{held("W"), start_screen};
    game_pass(session, live, {});
    game_pass(session, live, {});
    const std::string state = state_block(session.state);

    // The first flag flips the pause: this pass pauses before its update would run, so the state
    // stays at frame 2, and the same flag resumes the game further down.
    game_pass(session, live, PauseControls{true, false});
    EXPECT_EQ(headless::texts_drawn(), std::vector<std::string>{paused_label});
    // Other keys are held here, so an update or a recorded line slipping through the pause would
    // show in the state or the file.
    for (int i = 0; i < 5; ++i) game_pass(session, InputSample{held("DF"), start_screen}, {});
    game_pass(session, live, PauseControls{false, true});
    EXPECT_EQ(state_block(session.state), state) << "no update and no change while paused";
    EXPECT_EQ(session.recorder.updates(), 2u);

    game_pass(session, live, PauseControls{true, false});
    EXPECT_TRUE(headless::texts_drawn().empty());
    EXPECT_EQ(session.state.frame_number, 3u);
    EXPECT_EQ(session.recorder.updates(), 3u);
    session.recorder.finish();
    // W is held in all three updates that ran, so one line at 0 covers them. The DF held while
    // paused leaves no line, and the end line gives the count of updates.
    EXPECT_EQ(read_file(file), "0 W\n3 end\n");
    fs::remove(file);
}

TEST_F(GameSessionTest, ReplayFollowsTheRecordingAndEndsOnItsLastFrame) {
    const KeyScript script = read_key_script_text("0 D\n2 size 800 600\n3 F\n4 end\n");
    ASSERT_FALSE(script.error);
    session.replay = replay_of(script);
    const InputSample live{held("WA"), start_screen};  // ignored in a replay

    for (std::uint64_t u = 0; u < 4; ++u) {
        // The live sample carries the window's present size, since the replay itself resizes the
        // window at update 2.
        game_pass(session, InputSample{live.held, ScreenSize{GetScreenWidth(), GetScreenHeight()}}, {});
    }
    EXPECT_TRUE(replay_ended(session));
    EXPECT_EQ(session.state.frame_number, 4u);
    EXPECT_EQ(GetScreenWidth(), 800) << "the window follows the recorded size";
    EXPECT_EQ(GetScreenHeight(), 600);
    EXPECT_EQ(session.state.input.screen, (ScreenSize{800, 600}));
    // D for updates 0 to 2 (350 pixels a second, 60 updates a second), then
    // F alone: the ship stops and fires one shot from its muzzle, 40 ahead.
    const std::optional<Entity> ship = session.state.world.select<PlayerControl>().first();
    ASSERT_TRUE(ship);
    // Three updates of 350 / 60 pixels make 17.5, added to a start at x 50. The shot stands 40
    // further on, at 107.5.
    EXPECT_NEAR(session.state.world.get<Body>(*ship)->x, 67.5f, 1e-3f);
    EXPECT_EQ(session.state.world.get<Body>(*ship)->y, 200.0f);
    std::vector<Body> shots;
    session.state.world.select<CullRight>().for_each(
        [&](Entity e) { shots.push_back(*session.state.world.get<Body>(e)); });
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(shots[0].x, 107.5f, 1e-3f);
    EXPECT_EQ(shots[0].y, 200.0f);
    EXPECT_FLOAT_EQ(shots[0].vx, 300.0f);
    const std::string state = state_block(session.state);

    game_pass(session, live, {});
    ASSERT_FALSE(headless::texts_drawn().empty());
    EXPECT_EQ(headless::texts_drawn().front(), replay_ended_label) << "over the game, under the replay's bar";
    EXPECT_EQ(state_block(session.state), state);
}

TEST(ReplayOfTest, LengthFromTheEndLineElseTheLastLine) {
    EXPECT_EQ(replay_of(read_key_script_text("0 W\n5 -\n90 end\n")).updates, 90u);
    // With no end line, the update of the last line still has to be played: a line at 5 means
    // updates 0 to 5, which is 6.
    EXPECT_EQ(replay_of(read_key_script_text("0 W\n5 -\n")).updates, 6u) << "a recording cut short";
    EXPECT_EQ(replay_of(read_key_script_text("")).updates, 0u);
}

}  // namespace
