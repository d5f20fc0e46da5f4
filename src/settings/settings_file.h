#pragma once
// The settings file (TOML): read into Settings with a warning for each thing
// that could not be used, and written out as a complete, commented file.
// Reading never throws and never fails: what cannot be used keeps its
// default.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.h"

/// Whether a name is a key (SDL's scancode names) or a pad button (SDL's
/// game-controller button names); the SDL back end knows, the tests pass
/// their own.
struct NameChecks {
    std::function<bool(std::string_view)> key;
    std::function<bool(std::string_view)> pad_button;
};

/// A list of keys or pad buttons holds at most this many names; those after
/// are dropped with a warning.
inline constexpr std::size_t max_names_per_list = 8;

struct SettingsRead {
    Settings settings;
    /// One line each, without the "WARNING: " prefix.
    std::vector<std::string> warnings;
};

/// The settings `text` holds; `path` names the file in the warnings.
SettingsRead parse_settings(std::string_view text, const std::string& path, const NameChecks& names);

/// `settings` as a complete settings file with a comment on every setting;
/// parse_settings reads it back to the same settings without a warning.
std::string settings_text(const Settings& settings);

/// `text` as a TOML basic string, quotes and escapes included.
std::string toml_quoted(std::string_view text);

/// `names` as a TOML array of strings on one line.
std::string toml_list(const std::vector<std::string>& names);
