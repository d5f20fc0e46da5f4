// kestrix-sim as a program: the game's own frame loop, run twice.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "file_text.h"

namespace {

// A status of -1 means the pipe could not be opened or the program did not exit normally, for
// instance when a signal ended it.
struct SimRun {
    std::string out;
    int status;
};

// Runs kestrix-sim in the asset folder with standard error discarded.
SimRun run_sim(const std::string& args) {
    // Appended piece by piece: GCC 12 at -O2 takes a chain of + on string
    // literals for a write out of bounds (-Warray-bounds, a false alarm).
    std::string command = "cd '";
    // Builds cd 'folder' && 'program' followed by the arguments. The quotes keep paths with spaces
    // whole, and && stops the program from running in the wrong folder if cd fails.
    for (const char* piece : {KESTRIX_ASSET_DIR, "' && '", KESTRIX_SIM, "' "}) command += piece;
    command += args;
    command += " 2>/dev/null";
    SimRun run{"", -1};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 65536> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    // pclose returns a wait status, not an exit code, so the code has to be extracted, and that is
    // meaningful only after a normal exit.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(KestrixSim, SameScriptGivesTheSameTrace) {
    const std::string script = testing::TempDir() + "kestrix_sim_keys.txt";
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // the program reads it.
    std::ofstream(script) << "# fly up while firing, then hold fire\n"
                             "0 WF\n"
                             "90 size 1000 600\n"
                             "120 D\n"
                             "300 -\n";
    const std::string args = "--frames 600 --trace 60 --check --input '" + script + "'";
    const SimRun first = run_sim(args);
    const SimRun second = run_sim(args);
    ASSERT_EQ(first.status, 0);
    ASSERT_EQ(second.status, 0);
    // Without this, two runs that printed nothing would count as equal.
    EXPECT_NE(first.out.find("frame 600 next_entity "), std::string::npos);
    EXPECT_EQ(first.out, second.out);
}

TEST(KestrixSim, MalformedScriptStopsWithStatus2) {
    const std::string script = testing::TempDir() + "kestrix_sim_bad_keys.txt";
    // Q is not a key the script format knows, so the second line is refused.
    std::ofstream(script) << "0 W\n0 Q\n";
    const SimRun run = run_sim("--frames 10 --input '" + script + "'");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
}

TEST(KestrixSim, ARecordingRunsItsOwnLengthAndLeavesItsFinalState) {
    const std::string script = testing::TempDir() + "kestrix_sim_recording.keys";
    const std::string state = testing::TempDir() + "kestrix_sim_final_state.txt";
    std::ofstream(script) << "0 D\n30 DF\n70 size 900 600\n90 -\n250 end\n";

    const SimRun traced = run_sim("--frames 250 --trace 1 --input '" + script + "'");
    ASSERT_EQ(traced.status, 0);
    // Takes everything from the last block's heading to the end. With a trace at every frame, that
    // block is the state after frame 250.
    const std::string last_block = traced.out.substr(traced.out.rfind("frame 250 next_entity "));

    // No --frames here, so the length comes from the script's "250 end" line. The state file must
    // then match the traced block byte for byte.
    const SimRun replayed = run_sim("--input '" + script + "' --final-state '" + state + "'");
    ASSERT_EQ(replayed.status, 0);
    EXPECT_EQ(read_file(state), last_block) << "the end line sets the number of passes";

    // Writes to the same state file again, so its new heading shows that the run stopped at frame
    // 10, not 250.
    ASSERT_EQ(run_sim("--frames 10 --input '" + script + "' --final-state '" + state + "'").status, 0);
    EXPECT_EQ(read_file(state).rfind("frame 10 next_entity ", 0), 0u) << "--frames wins over the end line";
}

TEST(KestrixSim, AFinalStateThatCannotBeWrittenStopsWithStatus2BeforeTheRun) {
    const SimRun run = run_sim("--frames 100000 --final-state /nonexistent-folder/state.txt");
    EXPECT_EQ(run.status, 2);
    // No output shows that the program gave up before its 100000 frames, not after them.
    EXPECT_EQ(run.out, "");
}

}  // namespace
