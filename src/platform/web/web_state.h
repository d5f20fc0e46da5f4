#pragma once
// The browser back end's state: what platform.h's functions share between
// calls. The canvas and the sounds live on the JavaScript side
// (canvas_glue.h), the composed frame and its pictures in composed_frame.cpp;
// this side keeps the numbers the game asks for.

#include <cstdint>
#include <string>

#include "input/update_input.h"
#include "platform/platform.h"
#include "platform/sdl/fps_counter.h"

namespace web_backend {

struct State {
    std::string asset_folder;          // empty: names as given
    KeySet held;                       // game keys down, from the keyboard events
    PauseControls pause_controls;      // since the last take_pause_controls
    ReplayControls replay_controls;    // since the last take_replay_controls
    SessionControls session_controls;  // presses since the last take_session_controls
    bool rewind_held = false;          // Backspace down
    ScreenSize screen = start_screen;
    Color clear_color = BLACK;
    bool canvas_renderer = false;  // ?renderer=canvas: the 2D canvas draws each call
    sdl_backend::FpsCounter fps;   // the same read-out as the desktop game's
    std::uint32_t next_texture_id = 1;
    std::uint32_t next_sound_id = 1;
};

State& state();

/// Starts listening to the keyboard, focus and visibility.
void listen_to_page();

/// Reads the canvas's size on the page into state().screen.
void poll_canvas_size();

}  // namespace web_backend
