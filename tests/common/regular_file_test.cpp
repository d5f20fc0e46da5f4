/*
 * Checks reading a file under a size limit and checking or opening a file for output, using real
 * files in scratch folders. Failures are compared by their exact wording, because the reason comes
 * back as text beside the result.
 */
#include "common/regular_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "file_text.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(RegularFile, ReadsUpToItsLimitAndNotAByteMore) {
    const ScratchFolder scratch("regular_file_limit");
    const fs::path path = scratch.path / "f";
    // Sizes on both sides of the limit of 100: 99 and 100 are read whole, 101 is refused outright
    // and not cut short. Size 0 must give a text that is present but empty, which differs from no
    // text.
    for (const std::size_t size : {std::size_t{0}, std::size_t{99}, std::size_t{100}, std::size_t{101}}) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(size, 'x');
        const FileText read = read_small_file(path.string(), 100);
        if (size <= 100) {
            EXPECT_EQ(read.text, std::string(size, 'x')) << size << ": " << read.why;
        } else {
            EXPECT_FALSE(read.text) << size;
            EXPECT_EQ(read.why, "is larger than 100 bytes");
        }
    }
}

// The dangling link counts as missing because opening follows it to a name that is not there.
// "file/none" does not, since a plain file stands where a folder is needed.
TEST(RegularFile, OnlyNothingThereIsMissing) {
    const ScratchFolder scratch("regular_file_missing");
    std::ofstream(scratch.path / "file") << "x";
    fs::create_symlink(scratch.path / "nowhere", scratch.path / "dangling");
    const struct {
        const char* path;
        bool missing;
        const char* why;
    } cases[] = {
        {"none", true, "No such file or directory"},
        {"no folder/none", true, "No such file or directory"},
        {"dangling", true, "No such file or directory"},
        {"file/none", false, "Not a directory"},
    };
    for (const auto& c : cases) {
        const FileText read = read_small_file((scratch.path / c.path).string(), 100);
        EXPECT_FALSE(read.text) << c.path;
        EXPECT_EQ(read.missing, c.missing) << c.path;
        EXPECT_EQ(read.why, c.why) << c.path;
    }
}

// Checked before a run, an output file is neither made nor emptied: the
// run may never come to write it.
TEST(RegularFile, AnOutputIsCheckedWithoutMakingOrEmptyingIt) {
    const ScratchFolder scratch("regular_file_output");
    const fs::path kept = scratch.path / "kept";
    std::ofstream(kept) << "what it held";
    EXPECT_EQ(output_problem(kept.string()), "");
    // Read back after the check, as an open that truncates would have lost the text.
    EXPECT_EQ(read_file(kept), "what it held");

    const fs::path made = scratch.path / "made";
    EXPECT_EQ(output_problem(made.string()), "");
    EXPECT_FALSE(fs::exists(made));
    EXPECT_EQ(output_problem((scratch.path / "no folder" / "made").string()), "No such file or directory");

    // A link to nowhere: the file is made where it leads when written.
    fs::create_symlink(scratch.path / "target", scratch.path / "link");
    EXPECT_EQ(output_problem((scratch.path / "link").string()), "");
    OpenedFile opened = open_to_write((scratch.path / "link").string(), O_TRUNC);
    EXPECT_TRUE(opened.file) << opened.why;
    // Opening through the link created the file at the link's target.
    EXPECT_TRUE(fs::is_regular_file(scratch.path / "target"));
}

}  // namespace
