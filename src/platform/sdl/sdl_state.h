#pragma once
// What the SDL back end keeps between calls. Internal to src/platform/sdl/.

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/fps_counter.h"
#include "platform/sdl/frame_clock.h"
#include "platform/sdl/gamepads.h"
#include "platform/sdl/key_bindings.h"
#include "platform/sdl/key_state.h"
#include "settings/window_state.h"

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
    // The renderer's output size, read once a frame after the frame's events
    // (and once when the window opens): the one size the rules, the
    // recording, the draw and F12 all use.
    ScreenSize screen;
    SDL_Rect windowed{};  // the window's place and size before full screen

    KeyState keys;  // by scancode
    Bindings bindings = bindings_of(Settings::default_keys());
    bool close_requested = false;
    int screenshots_requested = 0;     // presses of the screenshot key this frame: a picture each
    PauseControls pause_controls;      // since the last take_pause_controls
    ReplayControls replay_controls;    // since the last take_replay_controls
    SessionControls session_controls;  // presses since the last take_session_controls
    Gamepads pads;
    std::string screenshot_folder;          // empty: the working directory
    bool screenshot_folder_warned = false;  // that no picture can be saved there: once a session

    std::optional<WindowState> window_start;  // else start_screen, windowed
    ScreenSize windowed_size;                 // the last size seen while not full screen

    int target_fps = 0;
    Nanoseconds frame_start = 0;  // monotonic clock at the start of this frame; 0 before the first
    FpsCounter fps;
    FpsLabel fps_label;

    std::string asset_folder;            // relative asset names are read from here; empty: working directory
    std::vector<SDL_Texture*> textures;  // Texture2D id n is textures[n - 1]

    bool audio_open = false;
    SoundSettings sound;
    std::vector<Mix_Chunk*> chunks;  // Sound source n plays chunks[n - 1] on channel n - 1
};

State& state();

/// Reacts to one window or keyboard event.
void handle_event(const SDL_Event& event);

/// Switches between the window and borderless full screen at the desktop's
/// resolution (full_screen.cpp).
void toggle_fullscreen();
void enter_full_screen();
void leave_full_screen();

/// Reads the renderer's output size into State::screen.
void read_screen_size();

/// Saves the frame being drawn under a name of its own, by the time.
void save_screenshot();

/// Switches the sound off or on again (the mute key).
void toggle_mute();

/// Sets the mixer's volume from the sound settings.
void apply_volume();

/// Notes the window's size when it is not full screen.
void note_window_size();

/// The size the window opens at: `asked`, or the start SetWindowStart set
/// (no larger than the display's usable area); sets `full_screen` when that
/// start was in full screen.
ScreenSize opening_size(ScreenSize asked, bool& full_screen);

/// Sleeps to the end of the frame, then starts the next one.
void wait_for_frame_end();

/// The path to open for an asset name.
std::string asset_file(const char* name);

/// True, after one WARNING naming `name`, when the picture at `path` claims
/// more pixels a side than the renderer's textures (or 16 384) allow.
bool refuse_large_picture(const std::string& path, const char* name);

/// True, after one WARNING naming `name`, when the wave file at `path`
/// claims more than ten minutes of sound.
bool refuse_long_sound(const std::string& path, const char* name);

/// From now on SIGINT, SIGTERM and SIGHUP (a closed terminal, a logout) ask
/// the game to close; should it not get there within half a second (a long
/// load, say), the signal ends the process.
void catch_quit_signals();

/// The frame loop has ended: a quit signal no longer ends the process after
/// its half second, so the recording and the final state are written whole.
void stop_quit_timer();

/// Frees and closes everything the back end opened, SDL last. Safe to call
/// more than once and at any point of start-up.
void close_everything();

/// The file of a bold sans-serif font found through fontconfig; empty when
/// there is none.
std::string find_counter_font();

/// True once SIGINT, SIGTERM or SIGHUP has arrived.
bool quit_signal_received();

}  // namespace sdl_backend
