/*
 * Checks the text of the controls card, which is built from the settings so that it shows the keys
 * really bound. Each test changes a Settings, builds the card and compares its rows; a row whose
 * action has no key is left out. The second argument of controls_card decides whether the pad's
 * rows are listed.
 */
#include "render/controls_card.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Returns the keys of the first row with this label, or nothing if there is no such row, so a
// missing row differs from one with empty text.
std::optional<std::string> keys_for(const std::vector<CardRow>& rows, const std::string& what) {
    for (const CardRow& row : rows) {
        if (row.what == what) return row.keys;
    }
    return std::nullopt;
}

TEST(ControlsCard, TheDefaultsListEveryActionAndThePad) {
    // These are the shipped defaults, so changing a default binding means changing the rows below,
    // whose order is compared too.
    const ControlsCard card = controls_card(Settings{}, true);
    const std::vector<CardRow> keyboard{{"Move", "W A S D"},
                                        {"Fire (held)", "Space"},
                                        {"Pause", "P"},
                                        {"Start again", "R (paused, or the ship lost)"},
                                        {"Rewind", "Backspace"},
                                        {"This card", "F1"},
                                        {"Full screen", "F11, Alt+Return"},
                                        {"Mute", "M"},
                                        {"Screenshot", "F12"},
                                        {"Quit", "Escape"}};
    EXPECT_EQ(card.keyboard, keyboard);
    const std::vector<CardRow> pad{{"Move", "D-pad, left stick"},
                                   {"Fire (held)", "A, right trigger"},
                                   {"Pause", "Start"},
                                   {"Rewind", "Back"}};
    EXPECT_EQ(card.pad, pad);
    ASSERT_FALSE(card.rules.empty());
    // The lines are joined with spaces so that a phrase is found even where the card breaks it
    // across two lines.
    std::string rule;
    for (const std::string& line : card.rules) rule += line + " ";
    for (const char* piece :
         {"queue in the column at the right", "slows the ship", "one at a time", "while fire is released"})
        EXPECT_NE(rule.find(piece), std::string::npos) << piece << " in: " << rule;
}

// One change to the default settings and what a single row of the keyboard list should then say.
struct BindingCase {
    const char* what;
    std::function<void(Settings&)> change;
    const char* row;
    std::optional<std::string> keys;  // nothing: the row is left out
};

TEST(ControlsCard, EachRowFollowsTheBindings) {
    const BindingCase cases[] = {
        {"the arrows as well",
         [](Settings& s) {
             // Each direction now has two keys, so the row groups them by position: all the first
             // keys, then all the second, in the order up, left, down, right.
             s.keys_of(Action::up).push_back("Up");
             s.keys_of(Action::left).push_back("Left");
             s.keys_of(Action::down).push_back("Down");
             s.keys_of(Action::right).push_back("Right");
         },
         "Move", "W A S D, Up Left Down Right"},
        {"the arrows alone",
         [](Settings& s) {
             // Assigning replaces the default letters, where push_back above added to them.
             s.keys_of(Action::up) = {"Up"};
             s.keys_of(Action::left) = {"Left"};
             s.keys_of(Action::down) = {"Down"};
             s.keys_of(Action::right) = {"Right"};
         },
         "Move", "Up Left Down Right"},
        {"directions with unlike numbers of keys",
         [](Settings& s) {
             // Up has two keys and the others one, so they no longer form whole sets of four and
             // the row names each direction instead.
             s.keys_of(Action::up) = {"W", "Up"};
         },
         "Move", "up W Up; left A; down S; right D"},
        {"a direction without a key", [](Settings& s) { s.keys_of(Action::down).clear(); }, "Move",
         "up W; left A; right D"},
        {"no key to move at all",
         [](Settings& s) {
             // With some directions bound the row lists just those; with none it disappears.
             for (const Action a : {Action::up, Action::left, Action::down, Action::right})
                 s.keys_of(a).clear();
         },
         "Move", std::nullopt},
        {"an action without a key is left out", [](Settings& s) { s.keys_of(Action::quit).clear(); }, "Quit",
         std::nullopt},
        {"names as written, first letters in capitals, modifiers in one order",
         [](Settings& s) {
             // Modifiers come out in a fixed order whatever the order written, so shift+alt+return
             // reads Alt+Shift+Return.
             s.keys_of(Action::fullscreen) = {"shift+alt+return", "f11", "keypad +"};
         },
         "Full screen", "Alt+Shift+Return, F11, Keypad +"},
        {"several keys to one action",
         [](Settings& s) {
             // The note in brackets belongs to the action and follows the last key.
             s.keys_of(Action::restart) = {"R", "Ctrl+N"};
         },
         "Start again", "R, Ctrl+N (paused, or the ship lost)"},
    };
    for (const BindingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh settings for each case keep one change from leaking into the next.
        Settings settings;
        c.change(settings);
        EXPECT_EQ(keys_for(controls_card(settings, false).keyboard, c.row), c.keys);
    }
}

TEST(ControlsCard, ThePadsButtonsFollowTheSettingsAndNoPadsListNone) {
    Settings settings;
    // Buttons are given by SDL's names and shown in readable words: leftshoulder becomes Left
    // shoulder, and dpup becomes D-pad up.
    settings.pad.fire = {"x", "leftshoulder"};
    settings.pad.pause = {};
    settings.pad.rewind = {"dpup"};
    const ControlsCard card = controls_card(settings, true);
    EXPECT_EQ(keys_for(card.pad, "Fire (held)"), "X, Left shoulder, right trigger");
    EXPECT_EQ(keys_for(card.pad, "Pause"), std::nullopt);
    EXPECT_EQ(keys_for(card.pad, "Rewind"), "D-pad up");
    // The right trigger fires whatever the button list holds, so the fire row stays when the list
    // is empty, while the pause row above goes.
    settings.pad.fire = {};
    EXPECT_EQ(keys_for(controls_card(settings, true).pad, "Fire (held)"), "right trigger");
    EXPECT_TRUE(controls_card(settings, false).pad.empty());
}

}  // namespace
