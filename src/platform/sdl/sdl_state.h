#pragma once
// What the SDL back end keeps between calls. Internal to src/platform/sdl/.

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/fps_counter.h"
#include "platform/sdl/key_state.h"

namespace sdl_backend {

struct FpsLabel {
    TTF_Font* font = nullptr;
    SDL_Texture* texture = nullptr;  // the rendered text of `shown`
    int shown = -1;
    int width = 0;
    int height = 0;
};

struct State {
    std::uint8_t config_flags = 0;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    Color clear_color = BLACK;

    KeyState keys;
    bool close_requested = false;
    bool screenshot_requested = false;
    int next_screenshot = 0;

    int target_fps = 0;
    Uint64 frame_start = 0;  // performance counter at the end of the last frame
    FpsCounter fps;
    FpsLabel fps_label;

    std::vector<SDL_Texture*> textures;  // Texture2D id n is textures[n - 1]

    bool audio_open = false;
    std::vector<Mix_Chunk*> chunks;  // Sound source n plays chunks[n - 1] on channel n - 1
};

State& state();

/// Maps a physical key to the game's key code (US layout names); 0 for keys
/// the game has no code for.
int key_code(SDL_Scancode scancode);

/// Reacts to one window or keyboard event.
void handle_event(const SDL_Event& event);

/// Saves the frame being drawn as the next free screenshot name.
void save_screenshot();

/// Sleeps most of the rest of the frame, then waits precisely for its end.
void wait_for_frame_end();

}  // namespace sdl_backend
