/*
 * Checks that going back in a played game and playing on leaves a recording of the game as it
 * ended up. Recorder is tested alone first: samples are recorded, cut back and continued, and the
 * file is compared with one recorded in a single run. The fixture then drives whole sessions
 * through session_pass, with session and layer as shared state, and replays the recorded file to
 * compare states. The last tests cover the on-screen mark, a held key and starting again. begin
 * sets the session up in a fixed order before the first pass.
 */
#include "app/rewind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "app/session_layer.h"
#include "file_text.h"
#include "game/frame.h"
#include "game/state_block.h"
#include "input/held_keys.h"
#include "platform/headless.h"
#include "platform/headless/headless_guard.h"
#include "replay/key_script.h"
#include "replay/recorder.h"
#include "scratch_folder.h"

namespace rewind_test {

namespace fs = std::filesystem;

// Samples of a short session: keys change now and then, the window is
// resized twice, and some updates change nothing.
std::vector<InputSample> samples_of(std::uint64_t first, std::uint64_t updates, const char* keys) {
    std::vector<InputSample> samples;
    // Starts from a default sample whatever first is: a run from 41 has not seen the resize at 40.
    InputSample sample;
    for (std::uint64_t u = first; u < first + updates; ++u) {
        if (u % 7 == 3) sample.held = held(u % 2 == 0 ? keys : "D");
        // Runs after the line above, so letting go wins where both hold: 38 leaves 3 over 7 and 5
        // over 11, so no key is held from 38 until 45.
        if (u % 11 == 5) sample.held = held("");
        if (u == 40) sample.screen = ScreenSize{800, 500};
        if (u == 150) sample.screen = start_screen;
        samples.push_back(sample);
    }
    return samples;
}

std::string recording_of(const fs::path& path, const std::vector<InputSample>& samples) {
    Recorder recorder = record_to_file(path.string());
    for (const InputSample& s : samples) recorder.record(s);
    recorder.finish();
    return read_file(path);
}

// A recording cut back to an update, whether the lines after it are still
// pending or already written, and played on with other keys, is the
// recording of the samples the player ended up with; the file as the cut
// leaves it (what a kill then leaves) holds no line after the cut.
TEST(RewindRecording, ACutRecordingIsTheRecordingOfWhatWasPlayedInTheEnd) {
    const ScratchFolder scratch{"rewind_recording"};
    struct Case {
        const char* what;
        // cut is the number of updates kept, so the sample with that number is the first to go. At
        // 94 that is one that changes the keys, since 94 leaves 3 over 7.
        std::uint64_t played, cut;
    };
    const Case cases[] = {
        {"back to the start", 200, 0},
        {"within what is pending", 200, 185},
        {"to a flush", 200, 180},
        {"into what is written", 200, 95},
        {"to the update of a line", 200, 94},
        {"to before a resize", 200, 39},
        {"to just after a resize", 200, 41},
        {"to where it is", 200, 200},
    };
    for (const Case& c : cases) {
        const fs::path path = scratch.path / "cut.keys";
        Recorder recorder = record_to_file(path.string());
        for (const InputSample& s : samples_of(0, c.played, "WF")) recorder.record(s);
        recorder.cut_back(c.cut);
        EXPECT_EQ(recorder.updates(), c.cut) << c.what;
        // The recorder is still open here, so this reads what the file holds right after the cut,
        // before finish has run.
        const KeyScript left = read_key_script_text(read_file(path));
        ASSERT_FALSE(left.error) << c.what;
        EXPECT_LE(script_updates(left), c.cut) << c.what << ": no line of an update after the cut";

        const std::vector<InputSample> after = samples_of(c.cut, 130, "AS");
        for (const InputSample& s : after) recorder.record(s);
        recorder.finish();
        const std::string cut = read_file(path);

        // With the same keys from 0, samples_of gives the same samples, so this shorter run is the
        // part of the first one that the cut kept.
        std::vector<InputSample> ended_with = samples_of(0, c.cut, "WF");
        ended_with.insert(ended_with.end(), after.begin(), after.end());
        EXPECT_EQ(cut, recording_of(scratch.path / "whole.keys", ended_with)) << c.what;
    }
}

// The state kestrix-sim reaches playing `text` for `limit` updates at most.
std::string state_replayed(const std::string& text, std::uint64_t limit = max_script_updates) {
    const KeyScript script = read_key_script_text(text);
    // The message is built only when the check fails, so error is not read while it holds nothing.
    EXPECT_FALSE(script.error) << script.error->message();
    GameState state;
    start_up(state);
    KeyScriptPlayer player(script.instructions);
    InputTracker tracker;
    while (state.frame_number < std::min(limit, script_updates(script)))
        update(state, tracker.next(player.sample(state.frame_number)));
    return state_block(state);
}

// A played session as the game starts it, with its past kept and its
// layer, recorded into the scratch folder.
class RewindTest : public testing::Test {
protected:
    void SetUp() override {
        headless::set_screen_size(start_screen.width, start_screen.height);
        headless::set_draw_recording(false);
        begin();
    }

    // A new session from the level's start, recorded afresh.
    void begin() {
        // Reset first, so the recorder of the session before is gone when the same file is opened
        // again below. The state is started before it is copied into layer.started, and the layer
        // is attached once the session has its past and its recorder.
        session = GameSession{};
        layer = session_layer(Settings{}, true, false);
        start_up(session.state);
        layer.started = session.state;
        session.past.emplace();
        session.recorder = record_to_file(recording.string());
        attach_layer(session, layer);
    }

    void pass(const InputSample& live, const SessionControls& keys = {}, const PauseControls& pause = {}) {
        session_pass(session, layer, live, pause, {}, keys);
    }

    const HeadlessGuard guard;
    const ScratchFolder scratch{"rewind"};
    // Needs scratch above it, as members are built in the order they stand in. They go in reverse,
    // so session and its recorder are destroyed before the scratch folder's object.
    const fs::path recording = scratch.path / "session.keys";
    SessionLayer layer = session_layer(Settings{}, true, false);
    GameSession session;
};

// One step of a scripted session.
struct Step {
    enum Kind { play, press, hold, oldest } kind;
    int count;              ///< passes played; presses; passes held
    const char* keys = "";  ///< held while playing
    ScreenSize screen = start_screen;
    std::optional<std::uint64_t> frame_after{};  ///< the frame number the step must leave
};

// Moves about and fires, with the window resized for a while.
Step play(int passes, const char* keys = "DF", ScreenSize screen = start_screen) {
    return Step{Step::play, passes, keys, screen};
}
Step press(int presses, std::optional<std::uint64_t> frame_after) {
    return Step{Step::press, presses, "", start_screen, frame_after};
}
Step hold(int passes, std::optional<std::uint64_t> frame_after) {
    return Step{Step::hold, passes, "", start_screen, frame_after};
}

// For a table of rewinds, the game's final state is the state its recording
// replays to; every rewind lands where it must; a kill just after each
// rewind would leave a recording that replays the game as it went on.
TEST_F(RewindTest, AfterEveryKindOfRewindTheRecordingReplaysToTheGamesState) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::optional<KeyframePolicy> policy{};
    };
    const ScreenSize small{800, 500};
    // A press goes back rewind_step, 300 updates, and stops at 0, as from 150. The held case has
    // 100 passes: the first goes back from 700 to 400, 30 stand still, and the remaining 69 go
    // back one update each, to 331. The last case has a policy under which early moments are
    // dropped; from 2000, twelve presses reach for 3600 updates and must stop at the oldest moment
    // left.
    const Case cases[] = {
        {"one press: exactly five seconds", {play(400), press(1, 100), play(100, "AF")}},
        {"several presses, in one pass and one after another",
         {play(1000), press(2, 400), play(50, "W"), press(1, 150), press(1, 0), play(80, "SF")}},
        {"held: five seconds, half a second still, then an update a pass",
         {play(700), hold(100, 700 - 300 - 69), play(60, "A")}},
        {"right after the start", {press(1, 0), play(10), press(1, 0), play(30, "F")}},
        {"across a resize",
         {play(200), play(150, "WF", small), play(100, "SF"), press(1, 150), play(100, "AF", small)}},
        {"after the ship is lost", {play(1300, ""), press(1, 1000), play(200, "F")}},
        {"past the oldest moment kept",
         {play(2000), Step{Step::oldest, 12}, play(60, "WD")},
         KeyframePolicy{1, 60, 600}},
    };
    for (const Case& c : cases) {
        // SetUp has begun the first case's session; later cases need a new one, or they would
        // carry on from the frame and file of the last.
        if (&c != cases) begin();
        if (c.policy) session.past->keyframes = KeyframeStore(*c.policy);
        for (const Step& step : c.steps) {
            const std::uint64_t before = session.state.frame_number;
            std::optional<std::uint64_t> frame_after = step.frame_after;
            switch (step.kind) {
                case Step::play:
                    for (int i = 0; i < step.count; ++i) pass(InputSample{held(step.keys), step.screen});
                    break;
                case Step::press:
                    pass(InputSample{}, SessionControls{false, false, step.count, false});
                    break;
                case Step::hold:
                    // Only the first pass counts as a press; the rest report the key as still
                    // down, which is what starts the slow walk back after the delay.
                    pass(InputSample{}, SessionControls{false, false, 1, true});
                    for (int i = 1; i < step.count; ++i)
                        pass(InputSample{}, SessionControls{false, false, 0, true});
                    break;
                case Step::oldest:
                    frame_after = oldest_kept(*session.past);
                    ASSERT_TRUE(frame_after && *frame_after > 0 &&
                                *frame_after + rewind_step * step.count > before)
                        << c.what
                        << ": the oldest moment kept is after the start, and the presses reach past it";
                    for (int i = 0; i < step.count; ++i)
                        pass(InputSample{}, SessionControls{false, false, 1, false});
                    break;
            }
            if (frame_after) {
                EXPECT_EQ(session.state.frame_number, *frame_after) << c.what;
            }
            if (step.kind != Step::play) {
                // What a kill now would leave: whole lines, none after the rewind.
                const KeyScript left = read_key_script_text(read_file(recording));
                ASSERT_FALSE(left.error) << c.what;
                EXPECT_LE(script_updates(left), session.state.frame_number) << c.what;
            }
        }
        // Read before finish, as a kill at this point would leave the file; it may stop short of
        // the last updates.
        const std::string killed = read_file(recording);
        session.recorder.finish();
        const std::string finished = read_file(recording);
        EXPECT_EQ(state_replayed(finished), state_block(session.state)) << c.what;
        const std::uint64_t killed_updates = script_updates(read_key_script_text(killed));
        // The killed file can be shorter, so the finished one is played for no more updates than
        // that before the states are compared.
        EXPECT_EQ(state_replayed(killed), state_replayed(finished, killed_updates))
            << c.what << ": killed before the end, the recording replays the game as it went";
    }
}

TEST_F(RewindTest, TheMarkShowsTheTimeGoneBackInOneRewindAndOnlyWithHints) {
    const auto mark_drawn = [] {
        const std::vector<std::string>& texts = headless::texts_drawn();
        const auto it = std::find_if(texts.begin(), texts.end(),
                                     [](const std::string& t) { return t.rfind("REWIND", 0) == 0; });
        return it == texts.end() ? std::string() : *it;
    };
    for (int i = 0; i < 1500; ++i) pass(InputSample{held("D"), start_screen});
    EXPECT_EQ(mark_drawn(), "");
    pass(InputSample{}, SessionControls{false, false, 1, false});
    EXPECT_EQ(mark_drawn(), "REWIND -00:05");
    for (int i = 0; i < 60; ++i) pass(InputSample{});
    // Sixty passes have played on in between, yet the mark adds up the presses, twice 300 updates
    // or ten seconds, and does not measure from the frame first left.
    pass(InputSample{}, SessionControls{false, false, 1, false});
    EXPECT_EQ(mark_drawn(), "REWIND -00:10") << "a press while the mark shows goes on with the rewind";
    // Stops one pass short of rewind_mark_passes, the last on which the mark still shows; the pass
    // after it takes the mark away.
    for (std::uint64_t i = 0; i + 1 < rewind_mark_passes; ++i) pass(InputSample{});
    EXPECT_EQ(mark_drawn(), "REWIND -00:10");
    pass(InputSample{});
    EXPECT_EQ(mark_drawn(), "") << "gone two seconds after the key";
    pass(InputSample{}, SessionControls{false, false, 1, false});
    EXPECT_EQ(mark_drawn(), "REWIND -00:05") << "a new rewind";

    Settings bare;
    bare.hints.show = false;
    layer = session_layer(bare, true, false);
    attach_layer(session, layer);
    const std::uint64_t before = session.state.frame_number;
    pass(InputSample{}, SessionControls{false, false, 1, false});
    EXPECT_EQ(session.state.frame_number, before - rewind_step) << "rewind works with hints off";
    EXPECT_EQ(mark_drawn(), "") << "and shows no mark";
}

TEST_F(RewindTest, WhileTheKeyIsDownTheGameStandsAndStartingAgainForgetsThePast) {
    for (int i = 0; i < 500; ++i) pass(InputSample{held("SF"), start_screen});
    pass(InputSample{held("W"), start_screen}, SessionControls{false, false, 1, true});
    // From 500 the press has gone back to 200. These passes use up the delay, and one more with
    // the key down would begin to step back.
    for (std::uint64_t i = 1; i <= rewind_hold_delay; ++i)
        pass(InputSample{held("W"), start_screen}, SessionControls{false, false, 0, true});
    EXPECT_EQ(session.state.frame_number, 200u) << "the game stands through the hold's first half second";
    EXPECT_EQ(session.recorder.updates(), 200u) << "and nothing is recorded";
    pass(InputSample{held("W"), start_screen});
    EXPECT_EQ(session.state.frame_number, 201u) << "let go, the game goes on";

    pass(InputSample{}, {}, PauseControls{true, false});
    pass(InputSample{}, SessionControls{false, true, 0, false});
    // Frame 1 and not 0: the pass that starts again also plays an update, though the game was
    // paused before it.
    EXPECT_EQ(session.state.frame_number, 1u);
    EXPECT_EQ(oldest_kept(*session.past), 0u);
    // 300 back from frame 1 stops at 0, the new run's first frame; the 201 updates of the run
    // before are out of reach.
    pass(InputSample{}, SessionControls{false, false, 1, false});
    EXPECT_EQ(session.state.frame_number, 0u)
        << "started again, the game goes back no further than its start";
}

}  // namespace rewind_test
