#include "platform/sdl/screenshot_name.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using sdl_backend::next_free_screenshot;
using sdl_backend::screenshot_name;

TEST(ScreenshotName, ThreeDigitsFromZero) {
    EXPECT_EQ(screenshot_name(0), "screenshot000.png");
    EXPECT_EQ(screenshot_name(42), "screenshot042.png");
    EXPECT_EQ(screenshot_name(1000), "screenshot1000.png");
}

TEST(ScreenshotName, SkipsNamesAlreadyTaken) {
    const std::set<std::string> taken{"screenshot000.png", "screenshot001.png", "screenshot003.png"};
    auto exists = [&](const std::string& name) { return taken.contains(name); };
    EXPECT_EQ(next_free_screenshot(0, exists), 2);
    EXPECT_EQ(next_free_screenshot(2, exists), 2);
    EXPECT_EQ(next_free_screenshot(3, exists), 4);
}

}  // namespace
