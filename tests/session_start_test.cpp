/*
 * Runs start_session with hand-made options and checks both its returned text, which is empty on
 * success, and what it leaves in the session. Replay files with faults must give an error and no
 * replay; good starts must either record to the expected place or not record at all. Replay files
 * and recordings go in the fixture's own folder, which also stands in for the home folder.
 */
#include "session_start.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

class SessionStartTest : public testing::Test {
protected:
    fs::path write(const char* name, const char* text) {
        const fs::path path = folder / name;
        std::ofstream(path) << text;
        return path;
    }

    const ScratchFolder scratch{"session_start"};
    // Refers into scratch, so it has to be declared after it: members are initialised in the order
    // of their declaration.
    const fs::path& folder = scratch.path;
};

TEST_F(SessionStartTest, ReplayFileErrors) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"0 W\n1 X\n", "input:2: "},
        {"0 W\n5 end\n6 D\n", "input:3: "},
        {"0 size 0 10\n", "input:1: "},
    };
    for (const Case& c : cases) {
        GameSession session;
        GameOptions options;
        options.replay = write("bad.keys", c.text).string();
        const std::string error = start_session(session, options, {});
        // rfind with position 0 can match only at the very start, so 0 means that the error begins
        // with the expected prefix.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
        EXPECT_FALSE(session.replay);
    }
    GameSession session;
    GameOptions options;
    options.replay = (folder / "missing.keys").string();
    EXPECT_NE(start_session(session, options, {}).find("cannot read"), std::string::npos);
}

TEST_F(SessionStartTest, RecordsWhereAsked) {
    // A named string, because the pointers from c_str() below are valid only as long as it lives.
    const std::string home = folder.string();
    {
        GameSession session;
        EXPECT_EQ(start_session(session, GameOptions{}, {nullptr, home.c_str(), {}}), "");
        EXPECT_TRUE(session.recorder.recording());
        EXPECT_EQ(fs::path(session.recorder.path()).parent_path(), folder / ".local/share/kestrix/replays");
    }
    {
        GameSession session;
        GameOptions options;
        options.record = (folder / "mine.keys").string();
        EXPECT_EQ(start_session(session, options, {nullptr, home.c_str(), {}}), "");
        EXPECT_EQ(session.recorder.path(), *options.record);
    }
    {
        GameSession session;
        GameOptions options;
        options.no_record = true;
        EXPECT_EQ(start_session(session, options, {nullptr, home.c_str(), {}}), "");
        EXPECT_FALSE(session.recorder.recording());
    }
    {
        GameSession session;
        GameOptions options;
        options.replay = write("good.keys", "0 W\n9 end\n").string();
        EXPECT_EQ(start_session(session, options, {nullptr, home.c_str(), {}}), "");
        EXPECT_FALSE(session.recorder.recording()) << "a replay is not recorded again";
        ASSERT_TRUE(session.replay);
        // The count comes from the number on the end line, 9, not from the last key at 0.
        EXPECT_EQ(session.replay->updates, 9u);
    }
}

}  // namespace
