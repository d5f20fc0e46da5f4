/*
 * Drives a replay through game_pass with replay keys and compares the state it ends in with one
 * simulated straight from the same key script. The session holds the state, the replay and the
 * pause; a seek may need further passes, so settle runs them until the target is cleared. The
 * later tests check the bar's text and how long it stays, that live keys leave a replay alone,
 * and, without a session, the speeds and the parsing of times.
 */
#include "app/replay_pass.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/game_pass.h"
#include "common/window_size.h"
#include "game/frame.h"
#include "game/state_block.h"
#include "platform/headless.h"
#include "platform/headless/headless_guard.h"

namespace {

// Moving, firing and resizes across a minute and a half, so that seeks cross
// many snapshots, the screen size changes between them, and shots and kills
// are in flight wherever a seek lands.
constexpr const char* seek_script =
    "0 D\n40 F\n90 size 800 600\n120 A\n300 WF\n700 SF\n1300 size 1300 750\n1301 DF\n2500 -\n2600 WAF\n"
    "4000 F\n5400 end\n";
constexpr std::uint64_t seek_script_updates = 5400;

ReplayControls replay_keys(std::initializer_list<ReplayKey> keys) {
    ReplayControls controls;
    for (const ReplayKey key : keys) controls.add(key);
    return controls;
}

// One step of a case: the keys pressed before a pass, then that many passes.
struct SeekStep {
    std::vector<ReplayKey> keys;
    // Counts the pass that carries the keys, so 1 adds no further pass; passes spent on finishing
    // a seek are not counted.
    int passes = 1;
};

struct SeekCase {
    const char* name;
    std::vector<SeekStep> steps;
    std::uint64_t frame;  // where the replay stands at the end
    bool paused = false;
};

class ReplayPassTest : public testing::Test {
protected:
    ReplayPassTest() {
        headless::set_screen_size(start_screen.width, start_screen.height);
        headless::set_draw_recording(false);
    }

    static GameSession replaying() {
        GameSession session;
        start_up(session.state);
        session.replay = replay_of(read_key_script_text(seek_script));
        return session;
    }

    // The simulator's state after `updates` passes: the recording's samples
    // through the tracker, one update each, nothing of the replay's own.
    static std::string simulated_state(std::uint64_t updates) {
        GameState state;
        start_up(state);
        KeyScriptPlayer player(read_key_script_text(seek_script).instructions);
        InputTracker tracker;
        while (state.frame_number < updates) update(state, tracker.next(player.sample(state.frame_number)));
        return state_block(state);
    }

    static void pass(GameSession& session, const ReplayControls& keys = {}) {
        const InputSample live{{}, ScreenSize{GetScreenWidth(), GetScreenHeight()}};
        game_pass(session, live, {}, keys);
    }

    // Passes until no seek is under way.
    static void settle(GameSession& session) {
        while (session.replay->steering.seek_target) pass(session);
    }

    const HeadlessGuard guard;
};

TEST_F(ReplayPassTest, AnySequenceOfSeeksEndsInTheSimulatorsState) {
    using K = ReplayKey;
    // Played passes add updates at the current speed, and seeks are held between 0 and 5400. Two
    // times, then a quarter: the pass with faster and the 50 after it give 102 updates, then 11
    // passes at a quarter give 2 more, 104 in all. Sixteen times: 21 passes of 16 make 336.
    // Resumed after a step: the step reaches 1, the pass that resumes already plays to 2, and
    // three more reach 5.
    const std::vector<SeekCase> cases = {
        {"played, then ten seconds on", {{{}, 30}, {{K::right}}}, 630},
        {"a minute on, then ten seconds back across snapshots", {{{K::page_down}}, {{K::left}}}, 3000},
        {"to the end, then a minute back", {{{K::end}}, {{K::page_up}}}, 1800},
        {"played, then to the start", {{{}, 200}, {{K::home}}}, 0},
        {"past the start stops there", {{{}, 20}, {{K::left, K::left}}}, 0},
        {"past the end stops there", {{{K::page_down, K::page_down}}, {{K::right}}, {{}, 5}}, 5400},
        {"several seeks in one pass add up",
         {{{K::page_down, K::right, K::seek_back, K::seek_forward}}},
         4200},
        {"digits go to tenths", {{{K::digit_9}}, {{K::digit_1}}}, 540},
        {"paused, Right steps and Left steps back",
         {{{}, 10}, {{K::pause}}, {{K::right}}, {{K::right}}, {{K::right}}, {{K::left}}, {{}, 5}},
         12,
         true},
        {"paused after a seek, steps back run from the snapshot before",
         {{{K::digit_5}}, {{K::pause}}, {{K::left}}, {{K::left}}},
         2698,
         true},
        {"the shoulders seek even while paused",
         {{{K::pause}}, {{K::seek_forward}}, {{K::seek_back}}, {{K::seek_forward}}},
         600,
         true},
        {"two times, then a quarter",
         {{{K::faster}}, {{}, 50}, {{K::slower, K::slower, K::slower}}, {{}, 10}},
         104},
        {"sixteen times is the fastest",
         {{{K::faster, K::faster, K::faster, K::faster, K::faster}}, {{}, 20}},
         336},
        {"a quarter is the slowest", {{{K::slower, K::slower, K::slower}}, {{}, 9}}, 2},
        {"a step while paused at the end stays there", {{{K::end}}, {{K::pause}}, {{K::right}}}, 5400, true},
        {"resumed after a step", {{{K::pause}}, {{K::right}}, {{K::pause}}, {{}, 3}}, 5},
    };
    for (const SeekCase& c : cases) {
        GameSession session = replaying();
        for (const SeekStep& step : c.steps) {
            ReplayControls keys;
            for (const ReplayKey key : step.keys) keys.add(key);
            pass(session, keys);
            // Finishing the seek first keeps its extra passes apart from the counted ones, which
            // would otherwise be spent on waiting.
            settle(session);
            for (int i = 1; i < step.passes; ++i) pass(session);
            settle(session);
        }
        EXPECT_EQ(session.state.frame_number, c.frame) << c.name;
        EXPECT_EQ(session.pause.paused, c.paused) << c.name;
        EXPECT_EQ(GetScreenWidth(), session.state.input.screen.width)
            << c.name << ": the window has the recorded size";
        EXPECT_EQ(state_block(session.state), simulated_state(session.state.frame_number)) << c.name;
    }
}

TEST_F(ReplayPassTest, ASeekBackStartsFromTheNearestKeyframeNotTheStart) {
    GameSession session = replaying();
    pass(session, replay_keys({ReplayKey::end}));
    settle(session);
    ASSERT_EQ(session.state.frame_number, seek_script_updates);
    // Running to the end must have left at least one keyframe per first_interval on the way, which
    // the step back below relies on.
    EXPECT_GE(session.replay->keyframes.count(),
              seek_script_updates / KeyframePolicy::spread().first_interval);

    // Pause takes effect before Left in the same pass, so Left asks for 5399 and not 4800. A
    // keyframe at 5400 would lie past that target, so the nearest usable one is a first_interval
    // before the end.
    pass(session, replay_keys({ReplayKey::pause, ReplayKey::left}));
    settle(session);
    EXPECT_EQ(session.replay->steering.seek_from,
              seek_script_updates - KeyframePolicy::spread().first_interval);
    EXPECT_EQ(state_block(session.state), simulated_state(seek_script_updates - 1));
}

TEST_F(ReplayPassTest, TheBarShowsTimeSpeedAndPauseAndHidesWithoutAKey) {
    headless::set_draw_recording(true);
    GameSession session = replaying();
    pass(session);
    EXPECT_EQ(headless::texts_drawn().back(), "00:00 / 01:30  1x") << "shown at the start";
    // The first pass had no key either and counts, so the bar is gone after bar_hide_passes passes
    // in all.
    for (int i = 1; i < bar_hide_passes; ++i) pass(session);
    EXPECT_TRUE(headless::texts_drawn().empty()) << "hidden three seconds after the last key";

    // Three seconds have made 180 updates and this pass adds two at double speed; 182 / 60 still
    // reads 00:03.
    pass(session, replay_keys({ReplayKey::faster}));
    EXPECT_EQ(headless::texts_drawn().back(), "00:03 / 01:30  2x");
    pass(session, replay_keys({ReplayKey::pause}));
    for (int i = 0; i < 2 * bar_hide_passes; ++i) pass(session);
    EXPECT_EQ(headless::texts_drawn().back(), "00:03 / 01:30  2x") << "kept while paused";
}

TEST_F(ReplayPassTest, TheGamesOwnKeysDoNotSteerAReplay) {
    GameSession session = replaying();
    // Live input holds keys and the start size throughout, while the script resizes the window at
    // update 90; matching the simulated state at 100 shows that neither live part gets in.
    const InputSample live{KeySet{0x1f}, start_screen};
    for (int i = 0; i < 100; ++i) game_pass(session, live, {}, {});
    EXPECT_EQ(state_block(session.state), simulated_state(100));
}

TEST(ReplaySteering, SpeedsCarryQuarterUpdatesAndStopAtTheirEnds) {
    ReplaySteering steering;
    // The rows share one steering, so each begins at the speed the last one left: from 1/2x three
    // slower presses stop at 1/4x, three faster ones pass 1/2x and 1x to reach 2x, and nine more
    // stop at 16x.
    for (const auto& [presses, text] : std::vector<std::pair<std::vector<ReplayKey>, std::string>>{
             {{ReplayKey::slower}, "1/2x"},
             {{ReplayKey::slower, ReplayKey::slower, ReplayKey::slower}, "1/4x"},
             {{ReplayKey::faster, ReplayKey::faster, ReplayKey::faster}, "2x"},
             {std::vector<ReplayKey>(9, ReplayKey::faster), "16x"}}) {
        ReplayControls keys;
        for (const ReplayKey key : presses) keys.add(key);
        steer(steering, keys, false, 0, 100);
        EXPECT_STREQ(speed_text(steering.speed), text.c_str());
    }
    // A fresh steering drops any part of an update carried over from before; speed 0 is the
    // slowest step, a quarter.
    steering = ReplaySteering{};
    steering.speed = 0;
    std::vector<int> due;
    for (int i = 0; i < 8; ++i) due.push_back(updates_due(steering));
    EXPECT_EQ(due, (std::vector<int>{0, 0, 0, 1, 0, 0, 0, 1})) << "a quarter: one update every fourth pass";
}

TEST(ReplaySteering, ReplayTimesAreMinutesAndSecondsOrUpdates) {
    // Minutes and seconds become updates at 60 a second: 3:12 is 192 seconds, 11520 updates, while
    // a bare number is updates already. Seconds need two digits and stay below 60. Twenty nines
    // overflow 64 bits; 99999999999:00 would come to about 3.6e14 updates, which fits, and is
    // refused all the same.
    const std::vector<std::pair<const char*, std::optional<std::uint64_t>>> cases = {
        {"0:00", 0},
        {"3:12", 192 * 60},
        {"125:07", (125 * 60 + 7) * 60},
        {"4500", 4500},
        {"0", 0},
        {"3:60", std::nullopt},
        {"3:5", std::nullopt},
        {":05", std::nullopt},
        {"1:05:00", std::nullopt},
        {"-5", std::nullopt},
        {"", std::nullopt},
        {"1m", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"99999999999:00", std::nullopt},
    };
    for (const auto& [text, updates] : cases) EXPECT_EQ(parse_replay_time(text), updates) << text;
}

}  // namespace
