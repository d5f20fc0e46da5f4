/*
 * Checks that a recording can be copied while it is still being written. Each copy is a complete
 * script with its own end line, replaces the copy before it, and leaves the recorder free to go
 * on.
 */
#include "replay/recording_copy.h"

#include <gtest/gtest.h>

#include "file_text.h"
#include "input/held_keys.h"
#include "scratch_folder.h"

namespace {

TEST(RecordingCopy, ACopyAsItStandsEndsWhereTheRecordingIsAndTheRecordingGoesOn) {
    const ScratchFolder scratch("recording_copy");
    Recorder recorder = record_to_file((scratch.path / "session.keys").string());
    const std::string copy = (scratch.path / "saved.keys").string();
    EXPECT_EQ(copy_recording(recorder, copy), "");
    EXPECT_EQ(read_file(copy), "0 end\n") << "before the first update";

    // Updates 0 to 2 hold D, 3 and 4 hold DF, so the copy ends at 5.
    for (int i = 0; i < 5; ++i) recorder.record(InputSample{held(i < 3 ? "D" : "DF"), {800, 600}});
    EXPECT_EQ(copy_recording(recorder, copy), "");
    EXPECT_EQ(read_file(copy), "0 size 800 600\n0 D\n3 DF\n5 end\n");

    recorder.record(InputSample{held(""), {800, 600}});
    EXPECT_EQ(copy_recording(recorder, copy), "");
    EXPECT_EQ(read_file(copy), "0 size 800 600\n0 D\n3 DF\n5 -\n6 end\n") << "saved again, longer";
    recorder.finish();
    EXPECT_EQ(read_file(scratch.path / "session.keys"), read_file(copy)) << "the recording went on as it was";

    // A recorder without a file has nothing to copy.
    Recorder none;
    EXPECT_NE(copy_recording(none, copy), "");
}

}  // namespace
