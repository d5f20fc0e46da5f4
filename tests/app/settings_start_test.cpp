// The desktop game's settings at start, through the real SDL back end (no
// window): which settings file is read, and what use_settings hands the
// back end (the bindings, the screenshot folder, how the window opens).

#include "app/settings_start.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/desktop.h"
#include "platform/sdl/sdl_state.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// Accepts every name, so that the warnings counted in these tests can come only from the files.
NameChecks any_names() {
    return NameChecks{[](std::string_view) { return true; }, [](std::string_view) { return true; }};
}

class SettingsStartTest : public testing::Test {
protected:
    // The back end's state outlives the fixture, so what use_settings stored there is put back to
    // the defaults before another test runs.
    void TearDown() override {
        UseSettings(Settings{});
        sdl_backend::state().window_start.reset();
        sdl_backend::state().screenshot_folder.clear();
    }

    // Hands out pointers into the fixture's strings, so the result is valid only while those live
    // unchanged. All four folders lie in the scratch folder, which keeps the player's own files
    // out of the tests.
    XdgEnvironment env() const { return {home.c_str(), config.c_str(), state.c_str(), data.c_str()}; }
    fs::path default_file() const { return fs::path(config) / "kestrix" / "settings.toml"; }
    fs::path window_file() const { return fs::path(state) / "kestrix" / "window.toml"; }

    // Declared first because the paths below are built from it during initialisation.
    ScratchFolder scratch{"settings_start"};
    std::string home = (scratch.path / "home").string();
    std::string config = (scratch.path / "config").string();
    std::string state = (scratch.path / "state").string();
    std::string data = (scratch.path / "data").string();
};

TEST_F(SettingsStartTest, ReadsTheGivenFileElseTheOneInTheConfigurationFolder) {
    const SettingsRead none = read_settings(std::nullopt, env(), any_names());
    EXPECT_EQ(none.settings, Settings{});
    EXPECT_TRUE(none.warnings.empty()) << "a missing default file is no warning";

    write(default_file(), "[sound]\nvolume = 10\n");
    EXPECT_EQ(read_settings(std::nullopt, env(), any_names()).settings.sound.volume, 10);

    const fs::path given = scratch.path / "given.toml";
    write(given, "[sound]\nvolume = 20\n");
    // The default file with volume 10 is still in place, so 20 can only come from the given file.
    const SettingsRead read = read_settings(given.string(), env(), any_names());
    EXPECT_EQ(read.settings.sound.volume, 20) << "--settings FILE wins over settings.toml";
    EXPECT_TRUE(read.warnings.empty());

    const fs::path missing = scratch.path / "missing.toml";
    const SettingsRead refused = read_settings(missing.string(), env(), any_names());
    // Falling back to the default file would give volume 10 here instead of the built-in settings.
    EXPECT_EQ(refused.settings, Settings{}) << "not the default file's either";
    ASSERT_EQ(refused.warnings.size(), 1u) << "a missing --settings file is a warning";
    EXPECT_NE(refused.warnings[0].find(missing.string()), std::string::npos) << refused.warnings[0];
}

TEST_F(SettingsStartTest, HandsTheSettingsAndTheWindowsStartToTheBackEnd) {
    write(window_file(), "width = 900\nheight = 560\nfull_screen = false\n");
    Settings settings;
    settings.keys_of(Action::quit) = {"Q"};
    settings.folders.screenshots = (scratch.path / "shots").string();
    struct Case {
        const char* what;
        // Empty means that the settings say nothing about full screen, which leaves the remembered
        // value in force.
        std::optional<bool> settings_full_screen;
        bool option;
        WindowState start;
    };
    // The size comes from the window file in every case; only full screen varies. The option is
    // tried against a settings value of false to show that it wins over an explicit choice too.
    const Case cases[] = {
        {"as remembered", std::nullopt, false, {900, 560, false}},
        {"--fullscreen over the remembered window", std::nullopt, true, {900, 560, true}},
        {"the settings' full screen over the remembered window", true, false, {900, 560, true}},
        {"--fullscreen over the settings", false, true, {900, 560, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same settings object serves all cases, so the folder and the keys checked after the
        // loop are those of the last call.
        settings.window.fullscreen = c.settings_full_screen;
        EXPECT_EQ(use_settings(settings, env(), c.option), window_file()) << "where the window is remembered";
        EXPECT_EQ(sdl_backend::state().window_start, c.start);
    }
    EXPECT_EQ(sdl_backend::state().screenshot_folder, (scratch.path / "shots").string());
    // A hand-made key event with only the scancode filled in, as no window is there to deliver a
    // real one.
    SDL_Keysym q{};
    q.scancode = SDL_SCANCODE_Q;
    EXPECT_TRUE(sdl_backend::pressed(sdl_backend::state().bindings, Action::quit, q)) << "the keys are bound";
    // Escape quits under the default settings; the configured key must replace it, not join it.
    q.scancode = SDL_SCANCODE_ESCAPE;
    EXPECT_FALSE(sdl_backend::pressed(sdl_backend::state().bindings, Action::quit, q));
}

}  // namespace
