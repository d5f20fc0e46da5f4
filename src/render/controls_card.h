#pragma once
// The card of the controls, drawn over the game: the keys and pad buttons as
// the player's settings bind them, and the one rule nobody guesses (how
// picked-up upgrades are installed). What it lists is worked out once from
// the settings; drawing it reads nothing else.

#include <string>
#include <vector>

#include "settings/settings.h"

/// One line of the card: what is done, and the keys or buttons that do it.
struct CardRow {
    std::string what;
    std::string keys;
    bool operator==(const CardRow&) const = default;
};

struct ControlsCard {
    std::vector<CardRow> keyboard;   ///< the keys, an action a line (actions without a key left out)
    std::vector<CardRow> pad;        ///< the game pad's controls; empty where there are no pads
    std::vector<std::string> rules;  ///< the upgrade rule, a line each
};

/// The title of the card while the game is paused, and otherwise.
inline constexpr const char* card_title_paused = "PAUSED";
inline constexpr const char* card_title = "CONTROLS";

/// A key of the settings as the card names it: the modifiers as "Ctrl+",
/// "Alt+", "Shift+" (in that order), the key's name as written but for its
/// first letter, a capital ("w" is "W", "alt+return" is "Alt+Return").
std::string key_label(const std::string& key);

/// A pad button of the settings as the card names it ("a" is "A", "back"
/// is "Back", "leftshoulder" is "Left shoulder").
std::string pad_button_label(const std::string& button);

/// What the card lists for `settings`: every action that has a key, moving
/// as one line ("W A S D, Up Left Down Right" when each direction has as
/// many keys), and, when `pads`, the pad's buttons.
ControlsCard controls_card(const Settings& settings, bool pads);

/// Draws the card under `title`, in the middle of the screen and below its
/// centre; between BeginDrawing and EndDrawing, over the game.
void draw_controls_card(const ControlsCard& card, const char* title);
