#include "replay/replay_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;

std::tm at(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

TEST(ReplayFolder, FollowsXdgDataHomeElseHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<fs::path> folder;
    };
    const Case cases[] = {
        {"/data", "/home/p", fs::path("/data/kestrix/replays")},
        {nullptr, "/home/p", fs::path("/home/p/.local/share/kestrix/replays")},
        {"", "/home/p", fs::path("/home/p/.local/share/kestrix/replays")},
        {"relative/data", "/home/p", fs::path("/home/p/.local/share/kestrix/replays")},
        {nullptr, nullptr, std::nullopt},
        {"", "", std::nullopt},
        {"/data", nullptr, fs::path("/data/kestrix/replays")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(replay_folder(c.xdg, c.home), c.folder) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(ReplayFileName, IsTheStartTimeThenACountWithinTheSecond) {
    EXPECT_EQ(replay_file_name(at(2026, 12, 15, 9, 36, 8)), "2026-12-15_09-36-08.keys");
    EXPECT_EQ(replay_file_name(at(2026, 1, 2, 23, 0, 59), 1), "2026-01-02_23-00-59.keys");
    EXPECT_EQ(replay_file_name(at(2026, 1, 2, 23, 0, 59), 3), "2026-01-02_23-00-59_3.keys");
}

class ReplayFolderTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("kestrix_replays_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // A finished recording, last written `age` ago.
    void touch(const std::string& name, std::chrono::seconds age = std::chrono::seconds(0)) {
        std::ofstream(folder_ / name) << "0 end\n";
        fs::last_write_time(folder_ / name, fs::file_time_type::clock::now() - age);
    }

    fs::path folder_;
};

TEST_F(ReplayFolderTest, KeepsTheNewestRecordingsAndLeavesOtherFilesAlone) {
    fs::create_directories(folder_);
    // 55 recordings over two days, made in no particular order, each last
    // written at the time its name gives, two of them in the same second;
    // and old files that are not recordings.
    std::vector<std::string> recordings;
    for (int i = 0; i < 54; ++i)
        recordings.push_back(replay_file_name(at(2026, 12, 14 + i / 30, 10, i % 30, 0)));
    recordings.push_back(replay_file_name(at(2026, 12, 15, 10, 23, 0), 2));
    std::sort(recordings.begin(), recordings.end());  // oldest first, the _2 right after its twin
    for (std::size_t i = 0; i < recordings.size(); ++i) {
        const std::size_t made = (i * 7) % recordings.size();
        touch(recordings[made], std::chrono::minutes(recordings.size() - made));
    }
    for (const char* other :
         {"notes.txt", "2026-12-01_00-00-00.txt", "mine.keys", "2026-12-01_00-00-00_1.keys"}) {
        touch(other, std::chrono::hours(1000));
    }

    prune_replays(folder_, 50);
    std::set<std::string> expected(recordings.begin() + 5, recordings.end());
    for (const char* other :
         {"notes.txt", "2026-12-01_00-00-00.txt", "mine.keys", "2026-12-01_00-00-00_1.keys"}) {
        expected.insert(other);
    }
    EXPECT_EQ(names_in(folder_), expected);
}

TEST_F(ReplayFolderTest, ASessionMakesTheFolderTakesAFreeNameAndPrunes) {
    const std::tm start = at(2026, 12, 15, 9, 36, 8);
    {
        Recorder first = record_session(folder_, start);
        ASSERT_TRUE(first.recording());
        EXPECT_EQ(first.path(), (folder_ / "2026-12-15_09-36-08.keys").string());
        first.finish();
    }
    Recorder second = record_session(folder_, start);
    EXPECT_EQ(second.path(), (folder_ / "2026-12-15_09-36-08_2.keys").string());
    second.finish();

    for (int i = 0; i < 60; ++i)
        touch(replay_file_name(at(2025, 1, 1, 0, i / 60, i % 60)), std::chrono::hours(1000 - i));
    Recorder third = record_session(folder_, at(2026, 12, 16, 0, 0, 0));
    third.finish();
    const std::set<std::string> names = names_in(folder_);
    EXPECT_EQ(names.size(), replays_kept);
    EXPECT_TRUE(names.contains("2026-12-16_00-00-00.keys")) << "the new recording counts among those kept";
    EXPECT_TRUE(names.contains("2026-12-15_09-36-08_2.keys"));
}

// The names give the local time of the day each session started: a clock
// once set ahead, or a change of time zone, names old recordings later than
// new ones. What goes is what was written longest ago, and never the
// recording being written.
TEST_F(ReplayFolderTest, RecordingsNamedInTheFutureDoNotPushOutTheNewSession) {
    fs::create_directories(folder_);
    std::vector<std::string> future;
    for (int i = 0; i < 50; ++i) {
        future.push_back(replay_file_name(at(2099, 1, 1, 0, 0, i)));
        touch(future.back(), std::chrono::hours(100 - i));
    }
    Recorder now = record_session(folder_, at(2026, 12, 16, 9, 0, 0));
    ASSERT_TRUE(now.recording());
    EXPECT_TRUE(fs::exists(now.path())) << "the new recording was deleted as it was opened";
    now.record(InputSample{});
    now.finish();
    EXPECT_EQ(fs::file_size(now.path()), std::string("1 end\n").size()) << "it was written whole";

    std::set<std::string> expected(future.begin() + 1, future.end());
    expected.insert("2026-12-16_09-00-00.keys");
    EXPECT_EQ(names_in(folder_), expected) << "the future-named file written longest ago goes";

    // Even written last, a file named in the future is no reason to drop
    // the session being written, nor is a tie of times.
    touch(future[0]);
    for (const std::string& name : future)
        fs::last_write_time(folder_ / name, fs::last_write_time(now.path()));
    Recorder next = record_session(folder_, at(2026, 12, 16, 9, 0, 1));
    EXPECT_TRUE(fs::exists(next.path()));
    EXPECT_EQ(names_in(folder_).size(), replays_kept);
}

// A clock once set ahead leaves recordings written (and named) in the
// future; so does a copy of such files, fresh times and all. None of them
// outranks the session played last: --continue takes that one, and pruning
// takes them first, never the session played last or the one being written.
TEST_F(ReplayFolderTest, RecordingsDatedInTheFutureNeverOutrankTheSessionPlayedLast) {
    fs::create_directories(folder_);
    const std::time_t clock = std::time(nullptr);
    const auto local = [](std::time_t t) {
        std::tm out{};
        localtime_r(&t, &out);
        return out;
    };
    const auto in_2099 = fs::file_time_type::clock::now() + std::chrono::hours(24 * 365 * 73);
    std::vector<std::string> future;
    for (int i = 0; i < 60; ++i) {
        // Named a month ago and written in 2099, or named in 2099 and written just now.
        future.push_back(replay_file_name(i < 40 ? local(clock - 30 * 86400 + i) : at(2099, 1, 1, 0, 0, i)));
        touch(future.back());
        if (i < 40) fs::last_write_time(folder_ / future.back(), in_2099 + std::chrono::seconds(i));
    }
    const std::string played = replay_file_name(local(clock - 3600));
    touch(played, std::chrono::hours(1));
    EXPECT_EQ(newest_replay(folder_), folder_ / played) << "what --continue takes";

    Recorder now = record_session(folder_, local(clock));
    ASSERT_TRUE(now.recording());
    const std::set<std::string> names = names_in(folder_);
    EXPECT_EQ(names.size(), replays_kept);
    EXPECT_TRUE(names.contains(played)) << "the session played last stays";
    EXPECT_TRUE(names.contains(fs::path(now.path()).filename().string())) << "the one being written stays";
    now.finish();
    EXPECT_EQ(newest_replay(folder_), fs::path(now.path())) << "finished, it is the newest";

    // Of recordings all dated in the future, the newest is still one.
    for (const std::string& name : names_in(folder_)) {
        if (std::find(future.begin(), future.end(), name) == future.end()) fs::remove(folder_ / name);
    }
    EXPECT_NE(newest_replay(folder_), std::nullopt);
}

TEST_F(ReplayFolderTest, AFolderThatCannotBeMadeGivesOneWarning) {
    std::ofstream(folder_.string()) << "a file where the folder should be";
    testing::internal::CaptureStderr();
    Recorder recorder = record_session(folder_ / "replays", at(2026, 12, 15, 9, 36, 8));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(recorder.recording());
    EXPECT_EQ(err.rfind("WARNING: ", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    fs::remove(folder_);
}

// A continued session reads an old recording while it writes the new one:
// neither goes, however old, and both count among those kept.
TEST_F(ReplayFolderTest, TheRecordingBeingContinuedIsNeverPruned) {
    fs::create_directories(folder_);
    for (int i = 0; i < 50; ++i)
        touch(replay_file_name(at(2025, 1, 1, 0, 0, i)), std::chrono::hours(100 - i));
    const fs::path continued = folder_ / replay_file_name(at(2025, 1, 1, 0, 0, 0));
    Recorder now = record_session(folder_, at(2026, 12, 16, 9, 0, 0), replays_kept, continued);
    ASSERT_TRUE(now.recording());
    const std::set<std::string> names = names_in(folder_);
    EXPECT_EQ(names.size(), replays_kept);
    EXPECT_TRUE(names.contains(continued.filename().string())) << "the oldest, but being continued";
    EXPECT_FALSE(names.contains(replay_file_name(at(2025, 1, 1, 0, 0, 1))));
    EXPECT_TRUE(names.contains(replay_file_name(at(2025, 1, 1, 0, 0, 2))));

    // With room for one, the new recording and the continued one both stay;
    // a continued recording elsewhere takes no room here.
    prune_replays(folder_, 1, now.path(), continued);
    EXPECT_EQ(names_in(folder_), (std::set<std::string>{continued.filename().string(),
                                                        fs::path(now.path()).filename().string()}));
    const fs::path elsewhere = folder_.string() + "_elsewhere.keys";
    std::ofstream(elsewhere) << "0 end\n";
    prune_replays(folder_, 1, {}, elsewhere);
    EXPECT_EQ(names_in(folder_).size(), 1u);
    fs::remove(elsewhere);
}

TEST_F(ReplayFolderTest, TheNewestRecordingIsTheOneWrittenLast) {
    EXPECT_EQ(newest_replay(folder_), std::nullopt) << "no folder";
    fs::create_directories(folder_);
    EXPECT_EQ(newest_replay(folder_), std::nullopt) << "an empty folder";
    touch("notes.keys");
    fs::create_directories(folder_ / replay_file_name(at(2030, 1, 1, 0, 0, 0)));
    EXPECT_EQ(newest_replay(folder_), std::nullopt) << "neither other files nor folders are recordings";

    // Named later, written earlier: the time written decides, then the name.
    touch(replay_file_name(at(2099, 1, 1, 0, 0, 0)), std::chrono::hours(2));
    touch(replay_file_name(at(2026, 12, 15, 9, 0, 0)), std::chrono::hours(1));
    touch(replay_file_name(at(2026, 12, 14, 9, 0, 0)), std::chrono::hours(1));
    fs::last_write_time(folder_ / replay_file_name(at(2026, 12, 14, 9, 0, 0)),
                        fs::last_write_time(folder_ / replay_file_name(at(2026, 12, 15, 9, 0, 0))));
    EXPECT_EQ(newest_replay(folder_), folder_ / replay_file_name(at(2026, 12, 15, 9, 0, 0)));
    touch(replay_file_name(at(2026, 12, 15, 9, 0, 0), 2));
    EXPECT_EQ(newest_replay(folder_), folder_ / replay_file_name(at(2026, 12, 15, 9, 0, 0), 2));
}

}  // namespace
