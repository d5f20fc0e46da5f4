// The SDL back end's own event path, as the game's frame poll drives it:
// every event goes to handle_event, and the update's input and the pause
// requests are read from what it left. A virtual pad and keyboard events
// made here stand in for the hardware; no window is needed.

#include <gtest/gtest.h>

#include "input/held_keys.h"
#include "platform/desktop.h"
#include "platform/sdl/sdl_state.h"
#include "platform/sdl/virtual_pad.h"

namespace {

using sdl_backend::state;

class EventPathTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pad.plug_in());
        poll();
        ASSERT_EQ(state().pads.open.size(), 1u) << "the pad arrives through handle_event";
        pad.opened(state().pads.open[0]);
    }

    void TearDown() override {
        state().pads.close_all();
        pad.shut_down();
        state().keys = sdl_backend::KeyState{};
        state().close_requested = false;
        SDL_SetModState(KMOD_NONE);
        UseSettings(Settings{});
        take_pause_controls();
        take_session_controls();
    }

    // What the frame's poll does with the events queued since the last one.
    static void poll() { poll_events(sdl_backend::handle_event); }

    // A key going down or up with `modifiers` held, as SDL reports it.
    static void key(SDL_Scancode scancode, bool down, Uint16 modifiers = KMOD_NONE) {
        SDL_SetModState(static_cast<SDL_Keymod>(modifiers));
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = modifiers;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        poll();
    }

    void button(SDL_GameControllerButton which, bool down) {
        pad.set(which, down);
        poll();
    }

    void axis(SDL_GameControllerAxis which, int value) {
        pad.set(which, value);
        poll();
    }

    VirtualPad pad;
};

TEST_F(EventPathTest, PadKeysMergeWithTheKeyboardsInTheUpdatesInput) {
    key(SDL_SCANCODE_W, true);
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(read_input_sample().held, held("WDF"));

    key(SDL_SCANCODE_W, false);
    EXPECT_EQ(read_input_sample().held, held("DF")) << "the pad's keys stay held";
    key(SDL_SCANCODE_SPACE, true);
    button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_EQ(read_input_sample().held, held("DF")) << "fire still held on the keyboard";
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    key(SDL_SCANCODE_SPACE, false);
    EXPECT_EQ(read_input_sample().held, held(""));
}

TEST_F(EventPathTest, StartAsksForThePauseOncePerPressAsPDoes) {
    button(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_TRUE(take_pause_controls().toggle);
    EXPECT_FALSE(take_pause_controls().toggle) << "held down, it asks once";
    button(SDL_CONTROLLER_BUTTON_START, false);
    EXPECT_FALSE(take_pause_controls().toggle);
    EXPECT_EQ(read_input_sample().held, held("")) << "Start is no game key";

    key(SDL_SCANCODE_P, true);
    EXPECT_TRUE(take_pause_controls().toggle);
    key(SDL_SCANCODE_P, false);
    EXPECT_FALSE(take_pause_controls().toggle);
}

// A chord is a key of its own: a binding matches only with exactly its own
// modifiers, so a bare Return bound to quit leaves Alt+Return to full screen.
TEST_F(EventPathTest, KeysMatchOnlyWithExactlyTheirOwnModifiers) {
    Settings settings;
    settings.keys_of(Action::quit) = {"Escape", "Return"};
    settings.keys_of(Action::pause) = {"Alt+Return"};
    settings.keys_of(Action::restart) = {"Ctrl+Shift+Return"};
    settings.keys_of(Action::controls) = {"Right Shift"};
    UseSettings(settings);
    struct Case {
        const char* pressed;
        Uint16 modifiers;
        bool quit, pause, restart;
    };
    // Return with the modifiers held, each checked for the actions it ran.
    const Case cases[] = {
        {"Return", KMOD_NONE, true, false, false},
        {"Alt+Return", KMOD_LALT, false, true, false},
        {"right Alt+Return", KMOD_RALT, false, true, false},
        {"Ctrl+Shift+Return", KMOD_LCTRL | KMOD_RSHIFT, false, false, true},
        {"Ctrl+Return", KMOD_LCTRL, false, false, false},
        {"Ctrl+Alt+Return", KMOD_LCTRL | KMOD_LALT, false, false, false},
        {"Return with Num Lock on", KMOD_NUM, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressed);
        key(SDL_SCANCODE_RETURN, true, c.modifiers);
        key(SDL_SCANCODE_RETURN, false, c.modifiers);
        EXPECT_EQ(state().close_requested, c.quit);
        EXPECT_EQ(take_pause_controls().toggle, c.pause);
        EXPECT_EQ(take_session_controls().restart, c.restart);
        state().close_requested = false;
    }
    key(SDL_SCANCODE_RSHIFT, true, KMOD_RSHIFT);
    EXPECT_TRUE(take_session_controls().controls_card) << "a modifier key bound alone";
}

// Held keys ask only for their own modifiers: a modifier key bound to fire
// does not stop the ship, and a chord held is held.
TEST_F(EventPathTest, HeldKeysNeedTheirModifiersAndAllowOthers) {
    Settings settings;
    settings.keys_of(Action::fire) = {"Left Ctrl"};
    settings.keys_of(Action::rewind) = {"Shift+Backspace"};
    UseSettings(settings);
    key(SDL_SCANCODE_LCTRL, true, KMOD_LCTRL);
    key(SDL_SCANCODE_W, true, KMOD_LCTRL);
    EXPECT_EQ(read_input_sample().held, held("WF"));
    key(SDL_SCANCODE_BACKSPACE, true, KMOD_LCTRL);
    EXPECT_FALSE(take_session_controls().rewind_held) << "Shift is not held";
    SDL_SetModState(static_cast<SDL_Keymod>(KMOD_LCTRL | KMOD_LSHIFT));
    EXPECT_TRUE(take_session_controls().rewind_held);
}

// The pad's settings: which buttons fire, and how far a stick must go.
TEST_F(EventPathTest, PadSettingsChooseTheFireButtonsAndTheDeadZone) {
    Settings settings;
    settings.pad.fire = {"x", "rightshoulder", "no such button"};
    settings.pad.dead_zone = 20000;
    UseSettings(settings);
    button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(read_input_sample().held, held("")) << "A no longer fires";
    button(SDL_CONTROLLER_BUTTON_A, false);
    for (const SDL_GameControllerButton fire :
         {SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}) {
        button(fire, true);
        EXPECT_EQ(read_input_sample().held, held("F")) << SDL_GameControllerGetStringForButton(fire);
        button(fire, false);
    }
    axis(SDL_CONTROLLER_AXIS_LEFTX, 19000);
    EXPECT_EQ(read_input_sample().held, held("")) << "inside the wider dead zone";
    axis(SDL_CONTROLLER_AXIS_LEFTX, 21000);
    EXPECT_EQ(read_input_sample().held, held("D"));
    axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
}

}  // namespace
