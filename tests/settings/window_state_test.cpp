/*
 * Covers the remembered window from text to start-up: parsing its three values, writing and
 * reading the file, and choosing the window to start with. Parsing is all or nothing, so a damaged
 * file gives no state rather than half of one. Choosing goes value by value, with the settings
 * over the remembered state and the full-screen option over both.
 */
#include "settings/window_state.h"

#include <gtest/gtest.h>

#include <fstream>

#include "scratch_folder.h"

namespace {

TEST(WindowState, OnlyACompleteStateInRangeIsRead) {
    struct Case {
        const char* text;
        std::optional<WindowState> state;
    };
    // Order and a missing last newline don't matter. A missing, misspelt, out-of-range or unknown
    // entry rejects the whole text, even when the other lines are good.
    const Case cases[] = {
        {"width = 1000\nheight = 600\nfull_screen = true\n", WindowState{1000, 600, true}},
        {"full_screen = false\nheight = 600\nwidth = 1000", WindowState{1000, 600, false}},
        {"width = 1000\nheight = 600\n", std::nullopt},
        {"width = 1000\nheight = 600\nfull_screen = yes\n", std::nullopt},
        {"width = 10\nheight = 600\nfull_screen = true\n", std::nullopt},
        {"width = 1000x\nheight = 600\nfull_screen = true\n", std::nullopt},
        {"width = 1000\nheight = 600\nfull_screen = true\ncolour = red\n", std::nullopt},
        {"\x89PNG\r\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_window_state(c.text), c.state) << c.text;
}

// The steps build on each other through one path: no file, then a corrupt one, then a good one
// written over it.
TEST(WindowState, WrittenStateIsReadBackAndACorruptFileIsReplaced) {
    const ScratchFolder scratch("window_state");
    const std::filesystem::path path = scratch.path / "state" / "kestrix" / "window.toml";
    EXPECT_EQ(read_window_state(path).state, std::nullopt);
    EXPECT_EQ(read_window_state(path).warning, "") << "a missing file is no warning";

    // The folders are made by hand because std::ofstream doesn't create them.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "width = 9";
    const WindowStateRead corrupt = read_window_state(path);
    EXPECT_EQ(corrupt.state, std::nullopt);
    // The warning has to name the file, so that the player can find it.
    EXPECT_NE(corrupt.warning.find(path.string()), std::string::npos) << corrupt.warning;

    const WindowState state{1111, 666, true};
    EXPECT_EQ(write_window_state(path, state), "");
    EXPECT_EQ(read_window_state(path).state, state);
    EXPECT_EQ(read_window_state(path).warning, "");
    // Only the file itself is left: the temporary file was renamed over it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()),
                            std::filesystem::directory_iterator{}),
              1);
}

TEST(WindowState, SettingsWinOverTheRememberedWindowAndTheOptionOverBoth) {
    const WindowState remembered{1000, 600, false};
    EXPECT_EQ(start_window(std::nullopt, {}, false), WindowState{});
    EXPECT_EQ(start_window(remembered, {}, false), remembered);
    // Each value falls back by itself: the width 800 comes from the settings, the height 600 from
    // the remembered window.
    EXPECT_EQ(start_window(remembered, {800, std::nullopt, std::nullopt}, false),
              (WindowState{800, 600, false}));
    EXPECT_EQ(start_window(remembered, {std::nullopt, std::nullopt, true}, false),
              (WindowState{1000, 600, true}));
    // Settings that ask for no full screen still lose to the option.
    EXPECT_EQ(start_window(remembered, {std::nullopt, std::nullopt, false}, true),
              (WindowState{1000, 600, true}));
}

}  // namespace
