#pragma once
// The keys and pad buttons that steer a replay. Internal to src/platform/sdl/.

#include <SDL.h>

#include <optional>

#include "input/replay_controls.h"

namespace sdl_backend {

/// The replay key a key press stands for, if any. Keys are physical keys
/// but for `-` and `+`, which are found where the layout puts them (or on
/// the keypad); a press with Ctrl or Alt held is none.
inline std::optional<ReplayKey> replay_key(const SDL_Keysym& key) {
    if ((key.mod & (KMOD_CTRL | KMOD_ALT)) != 0) return std::nullopt;
    switch (key.scancode) {
        case SDL_SCANCODE_SPACE: return ReplayKey::pause;
        case SDL_SCANCODE_LEFT: return ReplayKey::left;
        case SDL_SCANCODE_RIGHT: return ReplayKey::right;
        case SDL_SCANCODE_PAGEUP: return ReplayKey::page_up;
        case SDL_SCANCODE_PAGEDOWN: return ReplayKey::page_down;
        case SDL_SCANCODE_HOME: return ReplayKey::home;
        case SDL_SCANCODE_END: return ReplayKey::end;
        default: break;
    }
    if (key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_9)
        return digit_key(1 + key.scancode - SDL_SCANCODE_1);
    if (key.scancode >= SDL_SCANCODE_KP_1 && key.scancode <= SDL_SCANCODE_KP_9)
        return digit_key(1 + key.scancode - SDL_SCANCODE_KP_1);
    switch (key.sym) {
        case SDLK_MINUS:
        case SDLK_KP_MINUS: return ReplayKey::slower;
        case SDLK_PLUS:
        case SDLK_EQUALS:  // `+` is Shift and `=` on many layouts
        case SDLK_KP_PLUS: return ReplayKey::faster;
        default: return std::nullopt;
    }
}

/// Held down, these repeat: stepping or seeking on as long as they are held.
inline bool repeats(ReplayKey key) { return key == ReplayKey::left || key == ReplayKey::right; }

/// The replay key a pad button stands for: the shoulders seek.
inline std::optional<ReplayKey> replay_button(Uint8 button) {
    if (button == SDL_CONTROLLER_BUTTON_LEFTSHOULDER) return ReplayKey::seek_back;
    if (button == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) return ReplayKey::seek_forward;
    return std::nullopt;
}

}  // namespace sdl_backend
