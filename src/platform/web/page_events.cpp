// The page's keyboard, focus and visibility: the game keys held, forgotten
// when the page loses the keyboard (a key let go elsewhere is never seen),
// and the pause requests the session takes each pass: P as in the desktop
// game, and the page losing the keyboard or being hidden as the window
// losing its focus.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>
#include <optional>

#include "platform/web/web_state.h"

namespace web_backend {

namespace {

std::optional<GameKey> game_key(const char* code) {
    if (std::strcmp(code, "KeyW") == 0) return GameKey::w;
    if (std::strcmp(code, "KeyA") == 0) return GameKey::a;
    if (std::strcmp(code, "KeyS") == 0) return GameKey::s;
    if (std::strcmp(code, "KeyD") == 0) return GameKey::d;
    if (std::strcmp(code, "Space") == 0) return GameKey::space;
    return std::nullopt;
}

// The keys that steer a replay, as the desktop game's: physical keys, but
// for `-` and `+`, found by what the layout puts on them.
std::optional<ReplayKey> replay_key(const EmscriptenKeyboardEvent& event) {
    if (event.ctrlKey || event.altKey || event.metaKey) return std::nullopt;
    static constexpr struct {
        const char* code;
        ReplayKey key;
    } codes[] = {
        {"Space", ReplayKey::pause},    {"ArrowLeft", ReplayKey::left},     {"ArrowRight", ReplayKey::right},
        {"PageUp", ReplayKey::page_up}, {"PageDown", ReplayKey::page_down}, {"Home", ReplayKey::home},
        {"End", ReplayKey::end}};
    for (const auto& c : codes) {
        if (std::strcmp(event.code, c.code) == 0) return c.key;
    }
    const char* digit = nullptr;
    if (std::strncmp(event.code, "Digit", 5) == 0) digit = event.code + 5;
    if (std::strncmp(event.code, "Numpad", 6) == 0) digit = event.code + 6;
    if (digit != nullptr && digit[0] >= '1' && digit[0] <= '9' && digit[1] == '\0')
        return digit_key(digit[0] - '0');
    if (std::strcmp(event.key, "-") == 0) return ReplayKey::slower;
    if (std::strcmp(event.key, "+") == 0 || std::strcmp(event.key, "=") == 0) return ReplayKey::faster;
    return std::nullopt;
}

// The session's own keys, as the desktop game binds them by default: F1
// the card of the controls, R start again, Backspace rewind. True for one
// of them (the browser would open its help or go back a page).
bool session_key(int type, const EmscriptenKeyboardEvent& event) {
    if (event.ctrlKey || event.altKey || event.metaKey) return false;
    const bool press = type == EMSCRIPTEN_EVENT_KEYDOWN && !event.repeat;
    SessionControls& controls = state().session_controls;
    if (std::strcmp(event.code, "F1") == 0) {
        controls.controls_card = controls.controls_card || press;
    } else if (std::strcmp(event.code, "KeyR") == 0) {
        controls.restart = controls.restart || press;
    } else if (std::strcmp(event.code, "Backspace") == 0) {
        if (press) ++controls.rewind_presses;
        if (type == EMSCRIPTEN_EVENT_KEYDOWN) state().rewind_held = true;
        if (type == EMSCRIPTEN_EVENT_KEYUP) state().rewind_held = false;
    } else {
        return false;
    }
    return true;
}

// Returning true keeps the browser from acting on a game key (the space bar
// would scroll the page or press a focused button), a replay key or one of
// the session's keys.
EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* event, void*) {
    if (type == EMSCRIPTEN_EVENT_KEYDOWN && !event->repeat && std::strcmp(event->code, "KeyP") == 0) {
        state().pause_controls.toggle = true;
    }
    if (session_key(type, *event)) return EM_TRUE;
    const std::optional<ReplayKey> replay = replay_key(*event);
    if (replay && type == EMSCRIPTEN_EVENT_KEYDOWN &&
        (!event->repeat || *replay == ReplayKey::left || *replay == ReplayKey::right)) {
        state().replay_controls.add(*replay);
    }
    const std::optional<GameKey> key = game_key(event->code);
    if (!key) return replay ? EM_TRUE : EM_FALSE;
    KeySet& held = state().held;
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
        held.add(*key);
    } else {
        held.bits = static_cast<std::uint8_t>(held.bits & ~KeySet::bit(*key));
    }
    return EM_TRUE;
}

void lose_keyboard() {
    state().held = KeySet{};
    state().rewind_held = false;
    state().pause_controls.focus_lost = true;
}

// The window hears, while capturing, every element of the page losing the
// focus too (a button clicked, then let go); only the window's own loss
// takes the keyboard from the game.
EM_BOOL on_blur(int, const EmscriptenFocusEvent* event, void*) {
    if (std::strcmp(event->nodeName, "#window") == 0) lose_keyboard();
    return EM_FALSE;
}

EM_BOOL on_visibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (event->hidden) lose_keyboard();
    return EM_FALSE;
}

}  // namespace

void listen_to_page() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, on_key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, on_key);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, on_blur);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, on_visibility);
}

}  // namespace web_backend

extern "C" {

/// The page's Pause button: a request like the P key's.
EMSCRIPTEN_KEEPALIVE void kestrix_toggle_pause() { web_backend::state().pause_controls.toggle = true; }
}
