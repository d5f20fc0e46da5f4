/*
 * Checks which paths come out of a given environment, home folder and user-dirs text. The
 * environment is passed in as plain values, so the expected paths don't depend on the machine that
 * runs the tests. Choosing the screenshot folder joins the other parts: a folder from the settings
 * comes first, then the pictures folder, then the data folder.
 */
#include "settings/xdg_folders.h"

#include <gtest/gtest.h>

namespace {

// A relative or empty variable counts as unset and the path under home is used. With neither a
// variable nor a home there is no path at all.
TEST(XdgFolders, SettingsAndStateFollowTheirVariablesElseHome) {
    EXPECT_EQ(settings_file_path({"/h", "/c", nullptr, nullptr}), "/c/kestrix/settings.toml");
    EXPECT_EQ(settings_file_path({"/h", "relative", nullptr, nullptr}), "/h/.config/kestrix/settings.toml");
    EXPECT_EQ(window_state_path({"/h", nullptr, "/s", nullptr}), "/s/kestrix/window.toml");
    EXPECT_EQ(window_state_path({"/h", nullptr, "", nullptr}), "/h/.local/state/kestrix/window.toml");
    EXPECT_EQ(window_state_path({nullptr, nullptr, nullptr, nullptr}), std::nullopt);
}

TEST(XdgFolders, PicturesFolderFromUserDirs) {
    struct Case {
        const char* user_dirs;
        std::optional<std::filesystem::path> folder;
    };
    // A pictures entry that is just the home folder, with or without the final slash, counts as
    // none. So do a relative path and a variable whose name only begins the same way.
    const Case cases[] = {
        {"# comment\nXDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/p/Pictures"},
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"/srv/pics\"", "/srv/pics"},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", std::nullopt},
        {"XDG_PICTURES_DIRS=\"/x\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"relative\"\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(pictures_folder(c.user_dirs, "/home/p"), c.folder) << c.user_dirs;
}

TEST(XdgFolders, ScreenshotsGoWhereTheSettingsSayElsePicturesElseData) {
    // Data is set to a place outside home, so a result shows which of the two it was built from.
    const XdgEnvironment env{"/home/p", nullptr, nullptr, "/data"};
    const std::string pictures = "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(screenshot_folder({"~/shots", std::nullopt, 50}, pictures, env), "/home/p/shots");
    EXPECT_EQ(screenshot_folder({"/abs", std::nullopt, 50}, pictures, env), "/abs");
    EXPECT_EQ(screenshot_folder({"shots", std::nullopt, 50}, pictures, env), "/home/p/shots")
        << "not the working directory, which changes with where the game is started";
    EXPECT_EQ(screenshot_folder({"shots", std::nullopt, 50}, pictures, {nullptr, nullptr, nullptr, "/data"}),
              "/data/kestrix/screenshots")
        << "no home to take it in: the default";
    // A subfolder is added under the shared pictures folder, whereas a folder named in the
    // settings is used as it stands.
    EXPECT_EQ(screenshot_folder({}, pictures, env), "/home/p/Bilder/Kestrix");
    EXPECT_EQ(screenshot_folder({}, "", env), "/data/kestrix/screenshots");
    EXPECT_EQ(screenshot_folder({}, "", {"/home/p", nullptr, nullptr, nullptr}),
              "/home/p/.local/share/kestrix/screenshots");
}

// A folder in the settings is found in the same place whatever folder the
// game is started in.
TEST(XdgFolders, SettingsFoldersAreAbsoluteOrInTheHomeFolder) {
    // Paths are joined but not normalised, and comparing std::filesystem::path values doesn't
    // normalise either, so the "." and ".." parts must appear in the expected path. A relative or
    // empty home is as good as none, but an absolute folder needs no home.
    const struct {
        const char* folder;
        const char* home;
        std::optional<std::filesystem::path> path;
    } cases[] = {
        {"/srv/shots", "/home/p", "/srv/shots"},
        {"/srv/shots", nullptr, "/srv/shots"},
        {"~", "/home/p", "/home/p"},
        {"~/shots", "/home/p", "/home/p/shots"},
        {"shots", "/home/p", "/home/p/shots"},
        {"./shots/../x", "/home/p", "/home/p/./shots/../x"},
        {".", "/home/p", "/home/p/."},
        {"~/shots", nullptr, std::nullopt},
        {"shots", "relative", std::nullopt},
        {"shots", "", std::nullopt},
    };
    // An unset home is printed as a word because streaming a null character pointer is undefined.
    for (const auto& c : cases)
        EXPECT_EQ(settings_folder(c.folder, c.home), c.path)
            << c.folder << " in " << (c.home ? c.home : "(unset)");
}

}  // namespace
