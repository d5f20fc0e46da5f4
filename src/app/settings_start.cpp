/*
 * Carries settings from disk to the back end at start, and the window's state back to disk at the
 * end. use_settings must run before the window opens, since it sets how the window starts. The
 * path it returns goes to remember_window, so the state is written where it was read. Problems
 * with these files become warnings and do not stop the game.
 */
#include "app/settings_start.h"

#include <cstdlib>

#include "platform/desktop.h"
#include "settings/settings_read.h"
#include "settings/window_state.h"

namespace {

void print_warning_line(const std::string& line) {
    std::printf("WARNING: %s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace

XdgEnvironment xdg_environment() {
    // getenv gives null for an unset variable, which is passed on unchanged.
    return XdgEnvironment{std::getenv("HOME"), std::getenv("XDG_CONFIG_HOME"), std::getenv("XDG_STATE_HOME"),
                          std::getenv("XDG_DATA_HOME")};
}

SettingsRead read_settings(const std::optional<std::string>& file, const XdgEnvironment& env,
                           const NameChecks& names) {
    const std::optional<std::filesystem::path> path =
        file ? std::optional<std::filesystem::path>(*file) : settings_file_path(env);
    // With no file named and no default path, the result is an empty read.
    if (!path) return {};
    // The flag says whether the file was named explicitly, which decides if its absence deserves a
    // warning.
    return read_settings_file(*path, file.has_value(), names);
}

void print_warnings(const SettingsRead& read, std::FILE* out) {
    for (const std::string& line : read.warnings) std::fprintf(out, "WARNING: %s\n", line.c_str());
    std::fflush(out);
}

std::optional<std::filesystem::path> use_settings(const Settings& settings, const XdgEnvironment& env,
                                                  bool fullscreen_option) {
    UseSettings(settings);
    UserDirsRead user_dirs;
    // Without a configuration folder user_dirs stays empty, and the screenshot folder is still
    // looked up from the settings and environment.
    if (const auto config = xdg_folder(env.config_home, env.home, ".config")) {
        user_dirs = read_user_dirs(*config / "user-dirs.dirs");
        if (!user_dirs.warning.empty()) print_warning_line(user_dirs.warning);
    }
    if (const auto folder = screenshot_folder(settings.folders, user_dirs.text, env))
        SetScreenshotFolder(*folder);
    const std::optional<std::filesystem::path> state_path = window_state_path(env);
    std::optional<WindowState> remembered;
    if (state_path) {
        const WindowStateRead read = read_window_state(*state_path);
        if (!read.warning.empty()) print_warning_line(read.warning);
        remembered = read.state;
    }
    // Called even when nothing is remembered, so the settings and the fullscreen option still take
    // effect.
    SetWindowStart(start_window(remembered, settings.window, fullscreen_option));
    return state_path;
}

void remember_window(const std::optional<std::filesystem::path>& path) {
    // No path means there is nowhere to remember the window, which is not a failure and prints
    // nothing.
    if (!path) return;
    const std::string failure = write_window_state(*path, GetWindowState());
    if (!failure.empty())
        print_warning_line("WINDOW: [" + path->string() + "] could not be written: " + failure);
}
