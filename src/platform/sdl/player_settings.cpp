// The player's settings in the SDL back end: key and pad bindings, the
// stick's dead zone, the volume and mute, the screenshot folder. The volume
// is the mixer's master volume: only what is heard changes, never which
// sounds the game plays.

#include <string>

#include "platform/desktop.h"
#include "platform/sdl/log.h"
#include "platform/sdl/sdl_state.h"

namespace sdl_backend {

namespace {

std::vector<SDL_GameControllerButton> pad_buttons(const std::vector<std::string>& names) {
    std::vector<SDL_GameControllerButton> buttons;
    for (const std::string& name : names) {
        const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
        if (button != SDL_CONTROLLER_BUTTON_INVALID) buttons.push_back(button);
    }
    return buttons;
}

}  // namespace

void apply_volume() {
    const State& s = state();
    if (!s.audio_open) return;
    Mix_MasterVolume(s.sound.muted ? 0 : s.sound.volume * MIX_MAX_VOLUME / 100);
}

void toggle_mute() {
    State& s = state();
    s.sound.muted = !s.sound.muted;
    apply_volume();
    log_info("SOUND: %s", s.sound.muted ? "muted" : "on");
}

}  // namespace sdl_backend

bool IsKeyName(std::string_view name) {
    return SDL_GetScancodeFromName(std::string(name).c_str()) != SDL_SCANCODE_UNKNOWN;
}

bool IsPadButtonName(std::string_view name) {
    return SDL_GameControllerGetButtonFromString(std::string(name).c_str()) != SDL_CONTROLLER_BUTTON_INVALID;
}

void UseSettings(const Settings& settings) {
    sdl_backend::State& s = sdl_backend::state();
    s.bindings = sdl_backend::bindings_of(settings.keys);
    s.pads.fire_buttons = sdl_backend::pad_buttons(settings.pad.fire);
    s.pads.pause_buttons = sdl_backend::pad_buttons(settings.pad.pause);
    s.pads.rewind_buttons = sdl_backend::pad_buttons(settings.pad.rewind);
    s.pads.dead_zone = settings.pad.dead_zone;
    s.sound = settings.sound;
    sdl_backend::apply_volume();
}

bool IsSoundMuted() { return sdl_backend::state().sound.muted; }

void SetScreenshotFolder(const std::string& folder) { sdl_backend::state().screenshot_folder = folder; }
