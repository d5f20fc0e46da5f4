/*
 * Tests taking up an earlier recording: prepare_continue picks the file and loads its replay,
 * run_ahead_in_window plays it to its end, and the player's input then goes on in a new recording.
 * The tests cover the refusals, the choice of file, the whole hand-over and a close request before
 * the run ahead. Each has a scratch folder as its home, and outcomes are compared through
 * state_block and the exact text of the recordings.
 */
#include "app/continue_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/game_pass.h"
#include "file_text.h"
#include "game/frame.h"
#include "game/state_block.h"
#include "input/held_keys.h"
#include "platform/headless.h"
#include "platform/headless/headless_guard.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// A session killed mid-play: no end line, so it lasts to its last line's
// update + 1 (121 updates); it steers, fires and ends on a resized window.
constexpr const char* killed_text = "0 D\n40 DF\n90 size 800 600\n120 A\n";
constexpr std::uint64_t killed_updates = 121;

class ContinueSessionTest : public testing::Test {
protected:
    // The screen size is set anew for each test, because a replayed size line changes it.
    ContinueSessionTest() {
        headless::set_screen_size(start_screen.width, start_screen.height);
        headless::set_draw_recording(false);
    }

    // The folders come first, since an ofstream does not create them. The temporary stream closes
    // at the end of its statement, so the text is written out before the path is returned.
    fs::path write(const fs::path& path, const char* text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
        return path;
    }

    // The environment of a game whose home is the scratch folder.
    SessionEnvironment environment() const { return {nullptr, home.c_str(), {}}; }
    // Where recordings are looked for when the environment gives only a home folder.
    fs::path replays() const { return folder / ".local/share/kestrix/replays"; }

    // The state a replay of `text` reaches after `updates` passes in the window.
    static std::string replayed_state(const std::string& text, std::uint64_t updates) {
        // The passes get empty input, so what steers this session comes from the replay alone.
        GameSession session;
        start_up(session.state);
        session.replay = replay_of(read_key_script_text(text));
        while (session.state.frame_number < updates) game_pass(session, {}, {});
        return state_block(session.state);
    }

    const HeadlessGuard guard;
    // Keep this order: folder refers into scratch, and home is made from folder. environment()
    // hands out a pointer into home, so it is valid only as long as the fixture.
    const ScratchFolder scratch{"continue_session"};
    const fs::path& folder = scratch.path;
    const std::string home = folder.string();
};

TEST_F(ContinueSessionTest, RefusesBeforeTheWindow) {
    // The second line is the bad one, which the expected "input:2: " points at.
    const fs::path malformed = write(folder / "bad.keys", "0 D\n7 Q\n");
    const fs::path good = write(folder / "good.keys", "0 W\n5 end\n");
    struct Case {
        const char* what;
        SessionEnvironment env;
        std::optional<std::string> file;
        std::optional<std::string> record;
        std::string error;  // how the error starts
    };
    // The last case reaches the same file through an extra "." in the path, so comparing the two
    // names as plain text would miss it.
    const Case cases[] = {
        {"no folder for recordings", {nullptr, nullptr, {}}, {}, {}, "no recording to continue: neither"},
        {"no recording made yet", environment(), {}, {}, "no recording to continue in " + replays().string()},
        {"a malformed recording", environment(), malformed.string(), {}, "input:2: "},
        {"a directory", environment(), folder.string(), {}, "cannot read " + home + ": is a directory"},
        {"a missing file", environment(), (folder / "none.keys").string(), {}, "cannot read "},
        {"recording over it", environment(), good.string(), (folder / "." / "good.keys").string(),
         "--record names the recording being continued"},
    };
    for (const Case& c : cases) {
        GameSession session;
        GameOptions options;
        options.continue_session = true;
        options.continued = c.file;
        options.record = c.record;
        // A copy, because prepare_continue may fill in env.continued and the cases are const.
        SessionEnvironment env = c.env;
        const std::string error = prepare_continue(session, options, env);
        // Searching backwards from position 0 can match only there, so a result of 0 means that
        // the error starts with c.error.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.what << " gave: " << error;
        EXPECT_FALSE(session.replay) << c.what;
        EXPECT_TRUE(env.continued.empty()) << c.what;
    }
    EXPECT_EQ(read_file(good), "0 W\n5 end\n");
}

TEST_F(ContinueSessionTest, ContinuesTheNamedRecordingElseTheNewest) {
    // The newest is the one written last, whatever the names say.
    const fs::path older = write(replays() / "2026-12-16_09-00-00.keys", "0 W\n5 end\n");
    // Its name carries the earlier day, so choosing by name would pick the other file.
    const fs::path newer = write(replays() / "2026-12-01_09-00-00.keys", "0 D\n8 end\n");
    // Written last of the three, yet the case without a file expects the one before it: a .keys
    // file with a name like this is not taken for a recording.
    write(replays() / "notes.keys", "0 S\n99 end\n");
    // Set back an hour so that the order does not hang on how finely the file system keeps time.
    fs::last_write_time(older, fs::file_time_type::clock::now() - std::chrono::hours(1));
    const fs::path named = write(folder / "mine.keys", killed_text);
    struct Case {
        std::optional<std::string> file;
        fs::path continued;
        std::uint64_t updates;
    };
    // The recordings end at 5, 8 and 99 updates, so the count also tells which one was loaded.
    const Case cases[] = {{{}, newer, 8}, {named.string(), named, killed_updates}};
    for (const Case& c : cases) {
        GameSession session;
        GameOptions options;
        options.continue_session = true;
        options.continued = c.file;
        SessionEnvironment env = environment();
        ASSERT_EQ(prepare_continue(session, options, env), "");
        EXPECT_EQ(env.continued, c.continued);
        // Must stop the test on failure, as the next line reads through the replay.
        ASSERT_TRUE(session.replay);
        EXPECT_EQ(session.replay->updates, c.updates);
    }
}

// The whole of it as the game runs it: the killed recording runs ahead into
// the new recording, the ship is handed over at the killed session's last
// update, the player's input follows, and the new recording replays to the
// continued session's state. The old recording is only read.
TEST_F(ContinueSessionTest, TheNewRecordingHoldsTheOldInputThenTheNew) {
    const fs::path killed = write(folder / "killed.keys", killed_text);
    const fs::path continued = folder / "continued.keys";
    GameSession session;
    GameOptions options;
    options.continue_session = true;
    options.continued = killed.string();
    options.record = continued.string();
    SessionEnvironment env = environment();
    ASSERT_EQ(prepare_session(session, options), "");
    ASSERT_EQ(prepare_continue(session, options, env), "");
    start_up(session.state);
    // Recording starts before the run ahead, which is how the old input gets into the new file.
    start_recording(session, options, env);
    run_ahead_in_window(session);

    EXPECT_FALSE(session.replay) << "handed over";
    EXPECT_EQ(session.state.frame_number, killed_updates);
    EXPECT_EQ(state_block(session.state), replayed_state(killed_text, killed_updates));
    EXPECT_EQ(GetScreenWidth(), 800) << "the window takes the recorded size";
    EXPECT_EQ(read_file(continued), killed_text) << "the old input is written out at the hand-over";

    // Thirty passes take the session from update 121 to 151. The size stays the recorded 800 by
    // 600, so the new recording gains one line for W and none for the size.
    for (int i = 0; i < 30; ++i) game_pass(session, InputSample{held("W"), {800, 600}}, {});
    // Update 151 changes both the size and the keys, which gives two lines with the same number,
    // the size first.
    game_pass(session, InputSample{held("WF"), start_screen}, {});
    // Writes the end line, at 152 because update 151 was the last one played; until then the file
    // has none.
    session.recorder.finish();
    const std::string whole = std::string(killed_text) + "121 W\n151 size 1300 750\n151 WF\n152 end\n";
    EXPECT_EQ(read_file(continued), whole);
    EXPECT_EQ(read_file(killed), killed_text);
    // The replay starts from nothing but the new file's text, so equal states show that no input
    // was lost at the hand-over.
    EXPECT_EQ(replayed_state(whole, 152), state_block(session.state));
}

TEST_F(ContinueSessionTest, AWindowClosedWhileRunningAheadEndsIt) {
    GameSession session;
    start_up(session.state);
    session.replay = replay_of(read_key_script_text(killed_text));
    // Asked for before the first pass, so not one update of the recording runs and the frame
    // number stays 0.
    headless::request_close(true);
    run_ahead_in_window(session);
    EXPECT_TRUE(session.replay) << "never handed over";
    EXPECT_EQ(session.state.frame_number, 0u);
}

}  // namespace
