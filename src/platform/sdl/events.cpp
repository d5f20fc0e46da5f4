// Window and keyboard events.

#include "platform/sdl/replay_keys.h"
#include "platform/sdl/sdl_state.h"

namespace sdl_backend {

namespace {

// The key state is updated first, for releases and repeats as well, because held() later asks it
// which keys are down. The bindings are then tested one by one without else, so a key bound to two
// actions triggers both.
void handle_key(const SDL_KeyboardEvent& key, bool down) {
    State& s = state();
    s.keys.apply(key.keysym.scancode, down, key.repeat != 0);
    if (!down) return;
    // A repeat gets through only for the replay controls that repeats() accepts.
    if (const auto replay = replay_key(key.keysym); replay && (key.repeat == 0 || repeats(*replay)))
        s.replay_controls.add(*replay);
    // From here on a key held down acts once. Without this return, auto-repeat would flip full
    // screen and mute back and forth until the key is released.
    if (key.repeat != 0) return;
    if (pressed(s.bindings, Action::quit, key.keysym)) s.close_requested = true;
    if (pressed(s.bindings, Action::screenshot, key.keysym)) ++s.screenshots_requested;
    if (pressed(s.bindings, Action::pause, key.keysym)) s.pause_controls.toggle = true;
    if (pressed(s.bindings, Action::fullscreen, key.keysym)) toggle_fullscreen();
    if (pressed(s.bindings, Action::mute, key.keysym)) toggle_mute();
    if (pressed(s.bindings, Action::controls, key.keysym)) s.session_controls.controls_card = true;
    if (pressed(s.bindings, Action::restart, key.keysym)) s.session_controls.restart = true;
    if (pressed(s.bindings, Action::rewind, key.keysym)) ++s.session_controls.rewind_presses;
}

void handle_window(const SDL_WindowEvent& window) {
    if (window.event == SDL_WINDOWEVENT_CLOSE) state().close_requested = true;
    // SDL reports a loss only after the window had the focus.
    if (window.event == SDL_WINDOWEVENT_FOCUS_LOST) state().pause_controls.focus_lost = true;
    if (window.event == SDL_WINDOWEVENT_SIZE_CHANGED) note_window_size();
}

}  // namespace

// Most input is only noted in the shared state, for the take_ functions and the frame code to pick
// up; full screen and mute switch at once. Both the poll at the end of a frame and the minimised
// wait in WindowShouldClose come through here.
void handle_event(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: state().close_requested = true; break;
        case SDL_WINDOWEVENT: handle_window(event.window); break;
        case SDL_KEYDOWN: handle_key(event.key, true); break;
        case SDL_KEYUP: handle_key(event.key, false); break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (state().pads.pauses(event.cbutton.button)) state().pause_controls.toggle = true;
            if (state().pads.rewinds(event.cbutton.button)) ++state().session_controls.rewind_presses;
            if (const auto replay = replay_button(event.cbutton.button)) state().replay_controls.add(*replay);
            break;
        // Pads being plugged in or pulled out arrive here.
        default: state().pads.handle(event); break;
    }
}

}  // namespace sdl_backend

using sdl_backend::state;

bool WindowShouldClose() {
    sdl_backend::State& s = state();
    if (sdl_backend::quit_signal_received()) s.close_requested = true;
    if (s.window == nullptr) return s.close_requested;
    // A minimised game stands still: block on events until it comes back.
    // The wait is cut short now and then to notice SIGINT and SIGTERM.
    while (!s.close_requested && (SDL_GetWindowFlags(s.window) & SDL_WINDOW_MINIMIZED) != 0) {
        SDL_Event event;
        // After 100 ms without an event the call returns 0 and the loop goes round to look at the
        // signal again. Handling the events here also lets a close request end the wait.
        if (SDL_WaitEventTimeout(&event, 100) != 0) sdl_backend::handle_event(event);
        if (sdl_backend::quit_signal_received()) s.close_requested = true;
    }
    return s.close_requested;
}

// Reading clears the requests, so each is handed out once. The toggle is a flag: two presses
// between two calls count as one.
PauseControls take_pause_controls() {
    const PauseControls controls = state().pause_controls;
    state().pause_controls = PauseControls{};
    return controls;
}

ReplayControls take_replay_controls() {
    const ReplayControls controls = state().replay_controls;
    state().replay_controls = ReplayControls{};
    return controls;
}

SessionControls take_session_controls() {
    sdl_backend::State& s = state();
    SessionControls controls = s.session_controls;
    s.session_controls = SessionControls{};
    const Uint16 modifiers = static_cast<Uint16>(SDL_GetModState());
    // Sampled at the call, not collected from events. A tap pressed and released between two calls
    // leaves this false but still shows in rewind_presses.
    controls.rewind_held =
        sdl_backend::held(s.bindings, Action::rewind, s.keys, modifiers) || s.pads.rewind_held();
    return controls;
}
