#pragma once
// The player's settings: which keys and pad buttons do what, the sound, the
// window, and where screenshots and recordings go. Plain data; read from
// settings.toml by settings_file.h. Nothing here reaches the rules: a bound
// key reaches the game as its action's default key.

#include <array>
#include <cctype>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// What a key can be bound to. The first five are the game's own keys; the
/// last three are the session's (start again, rewind, the controls card).
enum class Action {
    up,
    left,
    down,
    right,
    fire,
    pause,
    fullscreen,
    screenshot,
    mute,
    quit,
    restart,
    rewind,
    controls
};

inline constexpr std::size_t action_count = 13;

inline constexpr std::array<Action, action_count> all_actions{
    Action::up,      Action::left,       Action::down,       Action::right, Action::fire,
    Action::pause,   Action::fullscreen, Action::screenshot, Action::mute,  Action::quit,
    Action::restart, Action::rewind,     Action::controls};

/// Keys by SDL's scancode names ("W", "Space", "Up", "F11"), optionally
/// after "Alt+", "Ctrl+" or "Shift+" ("Alt+Return").
using KeyList = std::vector<std::string>;

struct PadSettings {
    /// SDL's game-controller button names ("a", "start", "rightshoulder").
    std::vector<std::string> fire{"a"};
    std::vector<std::string> pause{"start"};
    std::vector<std::string> rewind{"back"};
    /// How far a stick must be pushed (of 32767) to count.
    int dead_zone = 8192;
    bool operator==(const PadSettings&) const = default;
};

struct SoundSettings {
    int volume = 100;  ///< 0 to 100
    bool muted = false;
    bool operator==(const SoundSettings&) const = default;
};

/// A window side in the settings, in pixels.
inline constexpr int min_window_side = 200;
inline constexpr int max_window_side = 16384;

/// Set only when the player wrote them: they win over the remembered window.
struct WindowSettings {
    std::optional<int> width;
    std::optional<int> height;
    std::optional<bool> fullscreen;
    bool operator==(const WindowSettings&) const = default;
};

struct FolderSettings {
    std::optional<std::string> screenshots;  ///< else the pictures folder
    std::optional<std::string> replays;      ///< else $XDG_DATA_HOME/kestrix/replays
    std::size_t replays_kept = 50;
    bool operator==(const FolderSettings&) const = default;
};

/// The session's layer over the game: the controls card, the notices and
/// the marks. Off, the game's own screen is left bare.
struct HintSettings {
    bool show = true;
    bool operator==(const HintSettings&) const = default;
};

struct Settings {
    std::array<KeyList, action_count> keys = default_keys();
    PadSettings pad;
    SoundSettings sound;
    WindowSettings window;
    FolderSettings folders;
    HintSettings hints;

    const KeyList& keys_of(Action action) const { return keys[static_cast<std::size_t>(action)]; }
    KeyList& keys_of(Action action) { return keys[static_cast<std::size_t>(action)]; }
    bool operator==(const Settings&) const = default;

    static std::array<KeyList, action_count> default_keys() {
        return {KeyList{"W"},
                KeyList{"A"},
                KeyList{"S"},
                KeyList{"D"},
                KeyList{"Space"},
                KeyList{"P"},
                KeyList{"F11", "Alt+Return"},
                KeyList{"F12"},
                KeyList{"M"},
                KeyList{"Escape"},
                KeyList{"R"},
                KeyList{"Backspace"},
                KeyList{"F1"}};
    }
};

/// The modifiers a key may ask for, as bits.
enum KeyModifier : unsigned { modifier_alt = 1, modifier_ctrl = 2, modifier_shift = 4 };

struct KeyChord {
    unsigned modifiers = 0;
    std::string key;  ///< the scancode's name
};

namespace settings_detail {

inline constexpr std::array<std::string_view, action_count> action_names{
    "up",         "left", "down", "right",   "fire",   "pause",   "full_screen",
    "screenshot", "mute", "quit", "restart", "rewind", "controls"};

struct Prefix {
    std::string_view text;
    unsigned modifier;
};

inline constexpr Prefix modifier_prefixes[] = {
    {"alt+", modifier_alt}, {"ctrl+", modifier_ctrl}, {"shift+", modifier_shift}};

inline bool starts_without_case(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace settings_detail

/// The action's name in the settings file ("up", "full_screen", ...).
inline std::string_view action_name(Action action) {
    return settings_detail::action_names[static_cast<std::size_t>(action)];
}

/// "Alt+Return" as {modifier_alt, "Return"}; "Return" as {0, "Return"}.
/// A "+" alone or at the end is part of the key's name ("Keypad +").
inline KeyChord split_key(std::string_view text) {
    KeyChord chord;
    bool found = true;
    while (found) {
        found = false;
        for (const settings_detail::Prefix& prefix : settings_detail::modifier_prefixes) {
            // What follows the prefix must be a key name of its own.
            if (text.size() > prefix.text.size() && settings_detail::starts_without_case(text, prefix.text)) {
                chord.modifiers |= prefix.modifier;
                text.remove_prefix(prefix.text.size());
                found = true;
            }
        }
    }
    chord.key = std::string(text);
    return chord;
}
