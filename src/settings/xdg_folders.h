#pragma once
// Where the desktop game's own files are: the settings file, the remembered
// window, screenshots. The environment is passed in.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "settings/settings.h"

/// The environment variables the folders come from; any may be null (unset).
struct XdgEnvironment {
    const char* home = nullptr;
    const char* config_home = nullptr;  ///< XDG_CONFIG_HOME
    const char* state_home = nullptr;   ///< XDG_STATE_HOME
    const char* data_home = nullptr;    ///< XDG_DATA_HOME
};

/// `variable` when it is an absolute folder, else `home_relative` inside
/// HOME (as the XDG base directory rules say); nothing when HOME is no
/// absolute folder either.
std::optional<std::filesystem::path> xdg_folder(const char* variable, const char* home,
                                                std::string_view home_relative);

/// $XDG_CONFIG_HOME/kestrix/settings.toml.
std::optional<std::filesystem::path> settings_file_path(const XdgEnvironment& env);

/// $XDG_STATE_HOME/kestrix: what the game remembers, and its log.
std::optional<std::filesystem::path> state_folder(const XdgEnvironment& env);

/// $XDG_STATE_HOME/kestrix/window.toml.
std::optional<std::filesystem::path> window_state_path(const XdgEnvironment& env);

/// A folder the settings name: one starting with "/" as it is; "~", "~/x"
/// and any other folder ("x") in HOME, so that the game finds the same
/// folder from whatever folder it is started in. Nothing for those when
/// HOME is no absolute folder.
std::optional<std::filesystem::path> settings_folder(const std::string& folder, const char* home);

/// The pictures folder that `user_dirs` (the text of user-dirs.dirs) names
/// in its XDG_PICTURES_DIR line, "$HOME/" expanded; nothing when it names
/// none, or names HOME itself.
std::optional<std::filesystem::path> pictures_folder(std::string_view user_dirs, const char* home);

/// Where screenshots go: the folder the settings name (settings_folder),
/// else Kestrix in the pictures folder, else
/// $XDG_DATA_HOME/kestrix/screenshots.
std::optional<std::filesystem::path> screenshot_folder(const FolderSettings& folders,
                                                       std::string_view user_dirs, const XdgEnvironment& env);
