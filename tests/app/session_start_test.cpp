/*
 * Checks what is settled around the start of a session: which replay and final-state files are
 * accepted, and where the recording goes. prepare_session comes first and returns an error text,
 * empty when all is well; start_recording follows as a separate step and is what opens a
 * recording. restart_recording picks the file for a session that is started again. Files are
 * written into and looked for in a scratch folder, which also stands in for the home folder.
 */
#include "app/session_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

class SessionStartTest : public testing::Test {
protected:
    fs::path write(const char* name, const char* text) {
        const fs::path path = folder / name;
        // The temporary stream closes at the end of this statement, so the text is complete on
        // disk before a test reads it.
        std::ofstream(path) << text;
        return path;
    }

    const ScratchFolder scratch{"session_start"};
    // Refers into scratch and so has to be declared after it, as members are initialised in the
    // order of their declaration.
    const fs::path& folder = scratch.path;
};

TEST_F(SessionStartTest, ReplayFileErrors) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each expected error starts with the number of the offending line in the script. The last
    // case uses 2^64 - 1, the largest 64-bit update number: a key there would need a count one
    // higher, which does not fit.
    const Case cases[] = {
        {"0 W\n1 X\n", "input:2: "},
        {"0 W\n5 end\n6 D\n", "input:3: "},
        {"0 size 0 10\n", "input:1: "},
        {"0 W\n10 size 100000 100000\n", "input:2: "},
        {"18446744073709551615 W\n", "input:1: "},
    };
    for (const Case& c : cases) {
        GameSession session;
        GameOptions options;
        options.replay = write("bad.keys", c.text).string();
        const std::string error = prepare_session(session, options);
        // rfind with position 0 matches only at the start, so this checks the prefix and leaves
        // the wording after it free.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
        EXPECT_FALSE(session.replay);
    }
    const std::pair<fs::path, const char*> unreadable[] = {
        {folder / "missing.keys", "No such file"},
        {folder, "is a directory"},
    };
    for (const auto& [path, reason] : unreadable) {
        GameSession session;
        GameOptions options;
        options.replay = path.string();
        const std::string error = prepare_session(session, options);
        EXPECT_EQ(error.rfind("cannot read " + path.string() + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
        EXPECT_FALSE(session.replay);
    }
}

// Found before the window opens, not after the whole session was played.
TEST_F(SessionStartTest, AFinalStateThatCannotBeWrittenIsRefusedAtOnce) {
    // One path lies in a folder that does not exist, the other is itself a folder.
    for (const fs::path& path : {folder / "missing" / "state.txt", folder}) {
        GameSession session;
        GameOptions options;
        options.final_state = path.string();
        const std::string error = prepare_session(session, options);
        EXPECT_EQ(error.rfind("cannot write " + path.string() + ": ", 0), 0u) << error;
    }
    GameSession session;
    GameOptions options;
    options.final_state = (folder / "state.txt").string();
    EXPECT_EQ(prepare_session(session, options), "");
}

TEST_F(SessionStartTest, RecordsWhereAsked) {
    const std::string home = folder.string();
    {
        GameSession session;
        EXPECT_EQ(prepare_session(session, GameOptions{}), "");
        EXPECT_FALSE(session.recorder.recording()) << "nothing is recorded before the window is open";
        // With no data folder given (the null), the recording goes below the home folder.
        start_recording(session, GameOptions{}, {nullptr, home.c_str(), {}});
        EXPECT_TRUE(session.recorder.recording());
        EXPECT_EQ(fs::path(session.recorder.path()).parent_path(), folder / ".local/share/kestrix/replays");
    }
    {
        GameSession session;
        GameOptions options;
        options.record = (folder / "mine.keys").string();
        start_recording(session, options, {nullptr, home.c_str(), {}});
        EXPECT_EQ(session.recorder.path(), *options.record);
    }
    {
        GameSession session;
        GameOptions options;
        // Nothing is recorded even though a home folder is available.
        options.no_record = true;
        start_recording(session, options, {nullptr, home.c_str(), {}});
        EXPECT_FALSE(session.recorder.recording());
    }
    {
        GameSession session;
        GameOptions options;
        options.replay = write("good.keys", "0 W\n9 end\n").string();
        EXPECT_EQ(prepare_session(session, options), "");
        start_recording(session, options, {nullptr, home.c_str(), {}});
        EXPECT_FALSE(session.recorder.recording()) << "a replay is not recorded again";
        ASSERT_TRUE(session.replay);
        EXPECT_EQ(session.replay->updates, 9u);
    }
    {
        GameSession session;
        GameOptions options;
        options.replay = write("cut.keys", "0 W\n1139 F\n").string();
        EXPECT_EQ(prepare_session(session, options), "");
        ASSERT_TRUE(session.replay);
        // Without an end line the last key's update still has to be played: updates are numbered
        // from 0, so 1139 makes 1140 of them.
        EXPECT_EQ(session.replay->updates, 1140u) << "a recording without its end line";
    }
    // The replay has 9 updates: 0, 5 and 9 are kept as seek targets, and 500 is cut down to 9.
    for (const std::uint64_t at : {0u, 5u, 9u, 500u}) {
        GameSession session;
        GameOptions options;
        options.replay = write("at.keys", "0 W\n9 end\n").string();
        options.at = at;
        EXPECT_EQ(prepare_session(session, options), "");
        ASSERT_TRUE(session.replay);
        EXPECT_TRUE(session.pause.paused) << "--at " << at << " starts paused";
        EXPECT_EQ(session.replay->steering.seek_target, std::min<std::uint64_t>(at, 9))
            << "past the end is the end";
    }
}

TEST_F(SessionStartTest, ASessionStartedAgainIsRecordedInANewFileNeverOverAnother) {
    const std::string home = folder.string();
    GameOptions record;
    record.record = (folder / "run.keys").string();
    // Occupies a name in the middle of the sequence, so that the search has to step over a file it
    // did not create.
    write("run_3.keys", "mine\n");
    EXPECT_EQ(restart_recording(record, {nullptr, home.c_str(), {}}).path(),
              (folder / "run_2.keys").string());
    // The recorder of the call before is already gone, but its file remains and keeps run_2 taken.
    EXPECT_EQ(restart_recording(record, {nullptr, home.c_str(), {}}).path(), (folder / "run_4.keys").string())
        << "the first free name: run_2 is taken now, run_3 was the player's";
    // Opening the file for writing, even without recording into it, would have emptied it.
    std::ifstream kept(folder / "run_3.keys");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "mine\n");

    GameOptions none;
    none.no_record = true;
    EXPECT_FALSE(restart_recording(none, {nullptr, home.c_str(), {}}).recording());

    std::tm later{};
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 become 2026-12 in the file name;
    // minutes and seconds stay 0 from the initialisation above.
    later.tm_year = 126;
    later.tm_mon = 11;
    later.tm_mday = 16;
    later.tm_hour = 10;
    const Recorder in_folder = restart_recording(GameOptions{}, {nullptr, home.c_str(), later});
    EXPECT_EQ(fs::path(in_folder.path()), folder / ".local/share/kestrix/replays/2026-12-16_10-00-00.keys")
        << "named by the time it started again";
}

}  // namespace
