#pragma once
// What only the desktop game asks of its back end (the SDL one), beside
// platform.h: the player's settings (keys, pad, sound, screenshots) and the
// window's start and end state. The simulator and the browser never call it.

#include <string>
#include <string_view>

#include "settings/settings.h"
#include "settings/window_state.h"

/// True when `name` is a key as SDL names scancodes ("W", "Up", "F11").
bool IsKeyName(std::string_view name);
/// True when `name` is a game-pad button as SDL names them ("a", "start").
bool IsPadButtonName(std::string_view name);

/// From now on: the keys and pad buttons of every action, the stick's dead
/// zone, the volume and whether the sound starts muted. A bound key is given
/// to the game as its action's default key.
void UseSettings(const Settings& settings);

/// True while the sound is off (the settings' `muted`, or the mute key).
bool IsSoundMuted();

/// F12 (or the screenshot key) saves into `folder`, made when needed.
void SetScreenshotFolder(const std::string& folder);

/// The window InitWindow opens: this size (clamped to the display's usable
/// area) and full screen or not. Call before InitWindow.
void SetWindowStart(const WindowState& start);

/// The window now: its size when last not full screen, and whether it is
/// full screen. Call while the window is open.
WindowState GetWindowState();
