#pragma once
// Pausing: P or the pad's Start button switch it, and the window losing
// focus turns it on. While paused no update runs and nothing is recorded,
// but the frame is still drawn.

/// What happened since the last pass that may pause or resume the game.
struct PauseControls {
    bool toggle = false;      ///< P or the pad's Start button was pressed
    bool focus_lost = false;  ///< the window lost the keyboard focus (it had it before)
};

struct PauseState {
    bool paused = false;
};

/// The pause state after `controls`: a toggle switches it; losing focus
/// pauses a running game and keeps a paused one paused (so a toggle in the
/// same pass does not resume it).
inline PauseState next_pause_state(PauseState state, const PauseControls& controls) {
    if (controls.focus_lost) return PauseState{true};
    if (controls.toggle) return PauseState{!state.paused};
    return state;
}
