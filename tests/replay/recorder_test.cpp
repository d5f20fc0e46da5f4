/*
 * Checks that a recorded session can be played back exactly. Samples go into a Recorder one per
 * update; it writes a line only when keys or screen size change, holds lines back until a flush,
 * and ends the file with the number of updates. The tests read that file as a key script, play it
 * and compare the samples, and in the last test the whole game state. Others cover a recording cut
 * short, a file that cannot be opened and a disk that is full.
 */
#include "replay/recorder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "file_text.h"
#include "game/frame.h"
#include "game/state_block.h"
#include "input/held_keys.h"
#include "platform/headless.h"
#include "replay/key_script.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a scratch folder. The order of the members matters: folder_ refers to a part of
// scratch_, which must be constructed first.
class RecorderTest : public testing::Test {
protected:
    fs::path file(const char* name) const { return folder_ / name; }

    const ScratchFolder scratch_{"recorder"};
    const fs::path& folder_ = scratch_.path;
};

// Samples of a short session: keys change now and then, the window is
// resized once, and some updates change nothing.
std::vector<InputSample> session(std::size_t updates) {
    std::vector<InputSample> samples;
    InputSample sample;
    for (std::size_t u = 0; u < updates; ++u) {
        // Takes effect at updates 3, 10, 17 and so on: D on odd ones, WF on even ones.
        if (u % 7 == 3) sample.held = held(u % 2 == 0 ? "WF" : "D");
        // Comes second, so it wins where both rules meet, as at update 38.
        if (u % 11 == 5) sample.held = held("");
        // A session needs more than 40 updates to contain the resize; the tests here use 150 or
        // more.
        if (u == 40) sample.screen = ScreenSize{800, 500};
        samples.push_back(sample);
    }
    return samples;
}

// Samples updates 0 up to, but not including, the given count. That count may lie past the
// script's last line, since the player goes on holding what was last set.
std::vector<InputSample> play_back(const KeyScript& script, std::uint64_t updates) {
    KeyScriptPlayer player(script.instructions);
    std::vector<InputSample> samples;
    for (std::uint64_t u = 0; u < updates; ++u) samples.push_back(player.sample(u));
    return samples;
}

TEST_F(RecorderTest, WritesALineOnlyForAChangeAndTheCountAtTheEnd) {
    Recorder recorder = record_to_file(file("r.keys"));
    ASSERT_TRUE(recorder.recording());
    const InputSample still{};
    InputSample moved{held("D"), start_screen};
    InputSample resized{held("D"), ScreenSize{640, 480}};
    // Updates 0 and 1 match the state a script starts from and leave no line. Update 5 changes
    // both things and writes the size before the keys. Update 6 goes back to the starting size,
    // which must be written out like any other change. The end line says 7, the number of samples,
    // not the last update, 6.
    for (const InputSample& s :
         {still, still, moved, moved, resized, InputSample{held("WF"), {1, 1}}, still}) {
        recorder.record(s);
    }
    recorder.finish();
    EXPECT_FALSE(recorder.recording());
    EXPECT_EQ(read_file(file("r.keys")),
              "2 D\n4 size 640 480\n5 size 1 1\n5 WF\n6 size 1300 750\n6 -\n7 end\n");
}

TEST_F(RecorderTest, WhatWasRecordedReadsBackAsTheSameSamples) {
    const std::vector<InputSample> samples = session(500);
    Recorder recorder = record_to_file(file("r.keys"));
    for (const InputSample& s : samples) recorder.record(s);
    recorder.finish();

    const KeyScript script = read_key_script_text(read_file(file("r.keys")));
    ASSERT_FALSE(script.error) << script.error->message();
    // The count has to come from the end line: a script without one carries no count.
    ASSERT_EQ(script.updates, 500u);
    EXPECT_EQ(play_back(script, 500), samples);
}

TEST_F(RecorderTest, WritesOutEverySecondOfPlayAndACutOffFileStillReads) {
    const std::vector<InputSample> samples = session(150);
    {
        Recorder recorder = record_to_file(file("r.keys"));
        for (std::size_t u = 0; u < samples.size(); ++u) {
            recorder.record(samples[u]);
            const std::string text = read_file(file("r.keys"));
            // The file always holds whole lines: those of the last whole second.
            const std::uint64_t on_disk = (u + 1) / updates_per_flush * updates_per_flush;
            // on_disk rounds the updates recorded so far down to a whole number of flushes. With
            // 60 to a flush, u = 118 gives 60 and u = 119 gives 120.
            const KeyScript script = read_key_script_text(text);
            ASSERT_FALSE(script.error) << "after update " << u << ": " << script.error->message();
            EXPECT_FALSE(script.updates);
            // A line for a later update would mean that something was written before its flush was
            // due.
            for (const KeyInstruction& line : script.instructions) ASSERT_LT(line.update, on_disk) << u;
            EXPECT_EQ(play_back(script, on_disk), std::vector(samples.begin(), samples.begin() + on_disk))
                << u;
        }
        // Left without finish(), as a killed process leaves it.
    }
    const KeyScript cut = read_key_script_text(read_file(file("r.keys")));
    ASSERT_FALSE(cut.error);
    // Destroying the recorder writes no end line, so a reader can tell this file from a finished
    // one.
    EXPECT_FALSE(cut.updates);
    // Of the 150 updates recorded, the first 120 must be in the file.
    EXPECT_EQ(play_back(cut, 120), std::vector(samples.begin(), samples.begin() + 120));
}

TEST_F(RecorderTest, FlushWritesWhatIsPendingAtOnce) {
    Recorder recorder = record_to_file(file("r.keys"));
    recorder.record(InputSample{held("A"), start_screen});
    // record() alone has not reached the file yet; the line appears only after flush().
    EXPECT_EQ(read_file(file("r.keys")), "");
    recorder.flush();
    EXPECT_EQ(read_file(file("r.keys")), "0 A\n");
}

TEST_F(RecorderTest, AnUnwritableFileGivesOneWarningAndRecordsNothing) {
    // Capturing starts before the recorder is made, so a warning given on opening is counted too.
    testing::internal::CaptureStderr();
    Recorder recorder = record_to_file((folder_ / "no such folder" / "r.keys").string());
    // Recording and finishing must stay harmless and silent on a recorder that never opened its
    // file: the single line of output allowed below covers these calls as well.
    for (const InputSample& s : session(200)) recorder.record(s);
    recorder.finish();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(recorder.recording());
    EXPECT_EQ(err.rfind("WARNING: ", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// /dev/full opens but fails every write with "no space left". (It is no
// regular file, so record_to_file would refuse it: the recorder is given it
// opened.)
TEST_F(RecorderTest, AFullDiskGivesOneWarningAndThenNothing) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    testing::internal::CaptureStderr();
    Recorder recorder(full, "/dev/full");
    // Opening succeeded, so the recorder does not learn of the failure until it first writes.
    EXPECT_TRUE(recorder.recording());
    // Long enough for more than one flush, so a recorder that kept trying would warn more than
    // once.
    for (const InputSample& s : session(300)) recorder.record(s);
    recorder.finish();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(recorder.recording());
    EXPECT_NE(err.find("WARNING: "), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// The whole game under a recorded session and under the recording read
// back: the same state after every update.
TEST_F(RecorderTest, ARecordedSessionReplaysToTheSameState) {
    const std::vector<InputSample> samples = session(300);
    GameState played;
    GameState replayed;
    // Keeps what the game prints out of the test's output.
    testing::internal::CaptureStdout();
    start_up(played);
    Recorder recorder = record_to_file(file("r.keys"));
    // Each run has a tracker of its own, so the replay starts as fresh as the live run did.
    InputTracker live;
    for (const InputSample& s : samples) {
        recorder.record(s);
        update(played, live.next(s));
    }
    recorder.finish();

    const KeyScript script = read_key_script_text(read_file(file("r.keys")));
    ASSERT_FALSE(script.error);
    start_up(replayed);
    KeyScriptPlayer player(script.instructions);
    InputTracker again;
    // Runs for as many updates as the end line states, so this loop relies on finish() having been
    // called.
    for (std::uint64_t u = 0; u < *script.updates; ++u) update(replayed, again.next(player.sample(u)));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(state_block(replayed), state_block(played));
    // Makes sure that the equal states come from 300 updates played and not from two games that
    // never ran.
    EXPECT_EQ(replayed.frame_number, 300u);
}

}  // namespace
