#pragma once
// The window as the game remembers it between sessions: its size when not
// full screen, and whether it was full screen. Kept in a small file of its
// own that the game writes (never in the player's settings file).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/window_size.h"
#include "settings/settings.h"

struct WindowState {
    int width = start_screen.width;
    int height = start_screen.height;
    bool fullscreen = false;
    bool operator==(const WindowState&) const = default;
};

/// The remembered state in `text` ("width = 1300", "height = 750",
/// "full_screen = false", one a line, in any order); nothing when a line
/// is anything else, one is missing, or a side is out of range.
std::optional<WindowState> parse_window_state(std::string_view text);

std::string window_state_text(const WindowState& state);

struct WindowStateRead {
    std::optional<WindowState> state;
    std::string warning;  ///< empty, or why an existing file could not be used
};

/// The state remembered at `path`; a missing file is no warning.
WindowStateRead read_window_state(const std::filesystem::path& path);

/// Writes `state` to `path` through a temporary file renamed over it, so
/// the file is whole or not there; makes the folder. Returns "" or why not.
std::string write_window_state(const std::filesystem::path& path, const WindowState& state);

/// How the window opens: the remembered state (else the default), the
/// settings' [window] over it, --fullscreen over both.
WindowState start_window(const std::optional<WindowState>& remembered, const WindowSettings& settings,
                         bool fullscreen_option);
