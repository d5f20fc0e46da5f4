// The screenshot key through the SDL back end, as the game's frames drive
// it: presses arrive as events, and the frame's end saves a picture for
// each. SDL's dummy video driver stands in for a display; its window is
// drawn by SDL's own software renderer.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/sdl/sdl_state.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

class ScreenshotPathTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        InitWindow(64, 48, "screenshots");
    }
    static void TearDownTestSuite() { CloseWindow(); }

    // F12 pressed and let go `presses` times before one frame ends.
    static void press_screenshot_key(int presses) {
        for (int i = 0; i < 2 * presses; ++i) {
            SDL_Event event{};
            event.type = i % 2 == 0 ? SDL_KEYDOWN : SDL_KEYUP;
            event.key.state = i % 2 == 0 ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.scancode = SDL_SCANCODE_F12;
            ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        }
        // The frame that polls the presses, then the one that saves them.
        for (int frame = 0; frame < 2; ++frame) {
            BeginDrawing();
            EndDrawing();
        }
    }

    static std::vector<fs::path> pictures_in(const fs::path& folder) {
        std::vector<fs::path> found;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error)) found.push_back(entry.path());
        return found;
    }

    const ScratchFolder scratch{"screenshot_path"};
};

TEST_F(ScreenshotPathTest, EveryPressWithinOneFrameIsAPictureOfItsOwn) {
    SetScreenshotFolder(scratch.path.string());
    press_screenshot_key(2);
    EXPECT_EQ(pictures_in(scratch.path).size(), 2u);
    press_screenshot_key(5);
    EXPECT_EQ(pictures_in(scratch.path).size(), 7u);
}

TEST_F(ScreenshotPathTest, PicturesTakeTheModeTheUmaskGives) {
    SetScreenshotFolder(scratch.path.string());
    const mode_t before = ::umask(027);
    press_screenshot_key(1);
    ::umask(before);
    const std::vector<fs::path> pictures = pictures_in(scratch.path);
    ASSERT_EQ(pictures.size(), 1u);
    struct stat seen {};
    ASSERT_EQ(::stat(pictures[0].c_str(), &seen), 0);
    EXPECT_EQ(seen.st_mode & 0777, 0640u) << "0666 less the umask 027";
}

TEST_F(ScreenshotPathTest, AFolderThatCannotBeWrittenIsToldOnceASession) {
    std::ofstream(scratch.path / "a file") << "in the way";
    SetScreenshotFolder((scratch.path / "a file" / "shots").string());
    testing::internal::CaptureStdout();
    press_screenshot_key(2);
    press_screenshot_key(1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_NE(out.find("WARNING: SCREENSHOT: no picture can be saved in ["), std::string::npos) << out;
}

}  // namespace
