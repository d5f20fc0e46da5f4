#pragma once
// The session's own keys, as data: showing the card of the controls,
// starting again and rewinding. Each back end notes them since the last pass
// (take_session_controls in platform.h) and the session makes of them what
// they mean at that moment. None is a game key: none reaches the rules or a
// recording.

struct SessionControls {
    bool controls_card = false;  ///< F1: show or hide the card of the controls
    bool restart = false;        ///< R: start again (heeded while paused or once the ship is lost)
    int rewind_presses = 0;      ///< Backspace or the pad's Back pressed since the last pass
    bool rewind_held = false;    ///< a rewind key or button is down now
};
