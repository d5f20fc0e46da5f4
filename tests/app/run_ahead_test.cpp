/*
 * Checks that running a replay ahead in bulk reaches the same game state as playing it pass by
 * pass. Both ways start from the same key script; one session goes through run_ahead, the other
 * through game_pass until its frame number matches, and their state_block texts are compared.
 */
#include "app/run_ahead.h"

#include <gtest/gtest.h>

#include <string>

#include "app/game_pass.h"
#include "common/window_size.h"
#include "game/frame.h"
#include "game/state_block.h"
#include "platform/headless.h"
#include "platform/headless/headless_guard.h"

namespace {

// Steering, firing and a resize, long enough for shots, spawns and kills.
constexpr const char* script_text = "0 D\n40 F\n90 size 800 600\n120 A\n300 end\n";

class RunAheadTest : public testing::Test {
protected:
    RunAheadTest() {
        headless::set_screen_size(start_screen.width, start_screen.height);
        headless::set_draw_recording(false);
    }

    GameSession replaying() const {
        GameSession session;
        start_up(session.state);
        session.replay = replay_of(read_key_script_text(script_text));
        return session;
    }

    // The state after `updates` passes of the replay, drawn as in the window.
    std::string played_state(std::uint64_t updates) const {
        GameSession session = replaying();
        const InputSample live{{}, start_screen};
        while (session.state.frame_number < updates) game_pass(session, live, {});
        return state_block(session.state);
    }

    const HeadlessGuard guard;
};

TEST_F(RunAheadTest, ReachesExactlyTheStateOfThePlayedReplay) {
    // The targets are no update at all, the first one, five updates after the resize at 90, and
    // the script's end at 300.
    for (const std::uint64_t target : {0u, 1u, 95u, 300u}) {
        GameSession session = replaying();
        EXPECT_TRUE(run_ahead(session, target, 1e9));
        EXPECT_EQ(session.state.frame_number, target);
        EXPECT_EQ(state_block(session.state), played_state(target)) << "at update " << target;
    }
}

TEST_F(RunAheadTest, StopsAtTheReplaysEndAndGoesOnAfterAnExhaustedBudget) {
    GameSession session = replaying();
    EXPECT_FALSE(run_ahead(session, 200, 0.0)) << "no time left: a slice, not the whole run";
    EXPECT_GT(session.state.frame_number, 0u);
    EXPECT_LT(session.state.frame_number, 200u);
    // Ends only because a call with no budget still runs some updates before it returns false.
    while (!run_ahead(session, 200, 0.0)) {
    }
    EXPECT_EQ(state_block(session.state), played_state(200));
    // The session stands at 200 here, so 100 updates remain before the script's end.
    EXPECT_TRUE(run_ahead(session, 5000, 1e9)) << "a target past the end stops at the end";
    EXPECT_EQ(session.state.frame_number, 300u);
}

}  // namespace
