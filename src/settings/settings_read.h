#pragma once
// The small files the desktop game reads at start, from disk: the settings
// file and user-dirs.dirs (the remembered window is window_state.h's). Each
// is read only when it is a regular file within settings_file_limit;
// anything else is one warning, and what the file would have said keeps its
// default.

#include <cstddef>
#include <filesystem>
#include <string>

#include "settings/settings_file.h"

/// A settings file, the remembered window and user-dirs.dirs hold a few
/// hundred bytes; none is read beyond this.
inline constexpr std::size_t settings_file_limit = std::size_t{1} << 20;

/// The settings in the file at `path`. A missing file is no warning unless
/// the player `named` it (--settings); every other file that cannot be read
/// is one, and every setting keeps its default.
SettingsRead read_settings_file(const std::filesystem::path& path, bool named, const NameChecks& names);

struct UserDirsRead {
    std::string text;     ///< the file's text; "" when missing or unread
    std::string warning;  ///< "", or why an existing file could not be read
};

/// user-dirs.dirs at `path`; a missing file is no warning.
UserDirsRead read_user_dirs(const std::filesystem::path& path);
