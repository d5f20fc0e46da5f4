/*
 * Checks which SDL video drivers count as a display someone can see. The offscreen and dummy
 * drivers count only if the request names them, in any case or within a comma-separated list, but
 * not as part of a longer name.
 */
#include "platform/sdl/video_driver.h"

#include <gtest/gtest.h>

namespace {

TEST(IsVisibleDisplay, InvisibleDriversCountOnlyWhenAskedFor) {
    const struct {
        const char* driver;
        const char* requested;
        bool visible;
    } cases[] = {
        {"x11", nullptr, true},           {"wayland", "wayland", true},
        {"offscreen", nullptr, false},    {"dummy", nullptr, false},
        {"offscreen", "x11", false},      {"offscreen", "offscreen", true},
        {"offscreen", "OffScreen", true}, {"dummy", "x11,dummy", true},
        {"dummy", "dummyx", false},       {"dummy", "", false},
        {nullptr, nullptr, false},
    };
    for (const auto& c : cases) {
        // Null names are replaced here because streaming a null char pointer is undefined.
        EXPECT_EQ(sdl_backend::is_visible_display(c.driver, c.requested), c.visible)
            << (c.driver ? c.driver : "(none)") << " / " << (c.requested ? c.requested : "(unset)");
    }
}

}  // namespace
