/*
 * Checks how a finished picture gets its final name: the time to the second, then a number from 2
 * up when that name is taken. Claiming moves the written file to the first free name and leaves
 * existing files alone.
 */
#include "platform/sdl/screenshot_name.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "file_text.h"
#include "scratch_folder.h"

namespace {

using sdl_backend::claim_screenshot_name;
using sdl_backend::screenshot_name;

std::tm taken_at() {
    // The tm fields count years from 1900 and months from 0, so 11 is December.
    std::tm taken{};
    taken.tm_year = 2026 - 1900;
    taken.tm_mon = 11;
    taken.tm_mday = 16;
    taken.tm_hour = 10;
    taken.tm_min = 21;
    taken.tm_sec = 7;
    return taken;
}

TEST(ScreenshotName, DateAndTimeThenANumberFromTheSecond) {
    EXPECT_EQ(screenshot_name(taken_at()), "kestrix_2026-12-16_10-21-07.png");
    EXPECT_EQ(screenshot_name(taken_at(), 2), "kestrix_2026-12-16_10-21-07_2.png");
}

TEST(ScreenshotName, PicturesInOneSecondNeverReplaceAFile) {
    const ScratchFolder scratch("screenshot_name");
    const auto picture = [&](const std::string& bytes) {
        const std::filesystem::path written = scratch.path / ".written";
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before the name is claimed.
        std::ofstream(written) << bytes;
        return claim_screenshot_name(scratch.path, written, taken_at());
    };
    // Number 2 is taken beforehand, so the second picture must skip to 3.
    std::ofstream(scratch.path / "kestrix_2026-12-16_10-21-07_2.png") << "older";
    EXPECT_EQ(picture("one"), scratch.path / "kestrix_2026-12-16_10-21-07.png");
    EXPECT_EQ(picture("two"), scratch.path / "kestrix_2026-12-16_10-21-07_3.png");
    EXPECT_EQ(read_file(scratch.path / "kestrix_2026-12-16_10-21-07.png"), "one");
    EXPECT_EQ(read_file(scratch.path / "kestrix_2026-12-16_10-21-07_2.png"), "older");
    EXPECT_EQ(read_file(scratch.path / "kestrix_2026-12-16_10-21-07_3.png"), "two");
    EXPECT_FALSE(std::filesystem::exists(scratch.path / ".written"));
}

}  // namespace
