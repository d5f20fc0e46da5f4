#pragma once
// The desktop game's settings at start and its window at the end: the
// settings file read (its warnings printed), handed to the back end with
// the screenshot folder and the window's start state; the window's state
// remembered at exit.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "settings/settings_file.h"
#include "settings/xdg_folders.h"

/// The environment variables the desktop game's folders come from.
XdgEnvironment xdg_environment();

/// Reads `file` (--settings), else the settings file in the configuration
/// folder; a missing default file is no warning, every other problem is.
SettingsRead read_settings(const std::optional<std::string>& file, const XdgEnvironment& env,
                           const NameChecks& names);

/// Prints each warning as a "WARNING: " line on `out`.
void print_warnings(const SettingsRead& read, std::FILE* out);

/// Hands the settings to the back end, with the screenshot folder and how
/// the window opens (the remembered window, the settings' [window] over it,
/// --fullscreen over both). Returns where the window is remembered, if
/// anywhere. Call before the window opens.
std::optional<std::filesystem::path> use_settings(const Settings& settings, const XdgEnvironment& env,
                                                  bool fullscreen_option);

/// Remembers the window as it is now at `path` (one WARNING when it cannot).
void remember_window(const std::optional<std::filesystem::path>& path);
