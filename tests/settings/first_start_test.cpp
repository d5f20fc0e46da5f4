/*
 * Calls note_first_start on a marker path and checks whether the start counts as the first. The
 * marker file is the only memory between calls: the first call leaves it behind and the second
 * finds it. When it can't be written, the start still counts as the first and a warning says so.
 */
#include "settings/first_start.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(FirstStart, OnlyTheFirstStartIsTheFirst) {
    const ScratchFolder scratch("first_start");
    // Neither state nor kestrix exists yet, so the first call has to make the folders as well as
    // the file.
    const fs::path marker = scratch.path / "state" / "kestrix" / "controls_seen";
    const FirstStart first = note_first_start(marker);
    EXPECT_TRUE(first.first);
    EXPECT_EQ(first.warning, "");
    EXPECT_TRUE(fs::is_regular_file(marker));
    EXPECT_EQ(fs::file_size(marker), 0u);
    const FirstStart second = note_first_start(marker);
    EXPECT_FALSE(second.first);
    EXPECT_EQ(second.warning, "");
}

TEST(FirstStart, NotRememberedItStaysTheFirstWithAWarning) {
    const ScratchFolder scratch("first_start_blocked");
    // A file where the state folder should be: it cannot be made.
    std::ofstream(scratch.path / "state") << "not a folder\n";
    const FirstStart start = note_first_start(scratch.path / "state" / "kestrix" / "controls_seen");
    EXPECT_TRUE(start.first);
    EXPECT_NE(start.warning.find("controls_seen] could not be written"), std::string::npos) << start.warning;
    EXPECT_NE(start.warning.find("shows again"), std::string::npos) << start.warning;
}

}  // namespace
