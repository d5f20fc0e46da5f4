#pragma once
// The session's layer over the game, as a player meets it: the card of the
// controls (at the first start until the first game key, on every pause, on
// its own key), a notice once the ship is lost, a notice of the warnings at
// start, the MUTED and REWIND marks; and the session's own keys, start again and
// rewind. It reads the game as it stands and changes nothing of it: the
// rules compute the same with it as without, and no key of its reaches a
// recording. With hints off ([hints] show = false) it draws nothing, and its
// keys still work.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "input/session_controls.h"
#include "render/controls_card.h"
#include "settings/settings.h"

/// Why the card of the controls shows, beside a pause.
struct CardState {
    bool first_start = false;  ///< the player's first start, until the first game key
    bool asked = false;        ///< its key, until the key again
    bool operator==(const CardState&) const = default;
};

/// The card's state after one pass of a played game: its key hides a card
/// shown (outside a pause) or shows a hidden one; a game key held ends the
/// first start's card. A pause leaves it as it is.
CardState next_card_state(CardState state, bool card_key, bool game_key_held, bool paused);

/// True when the card is drawn in a played game.
bool card_shown(const CardState& state, bool paused);

/// Updates of play from the loss of the ship to its notice: a second.
inline constexpr std::uint64_t lost_notice_delay = 60;
/// Passes the notice of the warnings at start stays: about five seconds.
inline constexpr std::uint64_t warnings_notice_passes = 300;

/// True when the player's ship is in the game: an entity under PlayerControl.
bool ship_present(const World& world);

/// The update the ship was found lost at, after one more look at the game at
/// `frame`: none while the ship is there or before the first update (which
/// brings it); else the one found before; else `frame`.
std::optional<std::uint64_t> ship_lost_at(std::optional<std::uint64_t> before, bool ship_present,
                                          std::uint64_t frame);

/// True once the ship has been lost for lost_notice_delay updates.
bool lost_notice_due(std::optional<std::uint64_t> lost_at, std::uint64_t frame);

/// The keys the notice of a lost ship names: the first bound to each action
/// (empty when none is).
struct NoticeKeys {
    std::string rewind;
    std::string restart;
    std::string quit;
};
NoticeKeys notice_keys(const Settings& settings);

/// The notice of a ship lost at update `lost_at`: "SHIP LOST AT 00:24",
/// then what the player can do, each with its key ("Backspace rewinds, R
/// starts again, Escape quits"; an action without a key left out).
std::vector<std::string> lost_notice_lines(std::uint64_t lost_at, const NoticeKeys& keys);

/// The notice of `warnings` warnings at start: "2 warnings at start: see
/// ~/.local/state/kestrix/kestrix.log" (HOME written as ~), or, when no log
/// could be written (`log` empty), that it could not; "" for none.
std::string warnings_notice_text(int warnings, const std::string& log, const char* home);

/// The layer of one session.
struct SessionLayer {
    bool hints = true;
    ControlsCard card;
    NoticeKeys keys;
    CardState card_state;
    std::optional<std::uint64_t> lost_at;  ///< when the ship was found lost
    std::uint64_t passes = 0;              ///< passes since the frame loop began
    std::string warnings_notice;           ///< "" for none
    std::function<bool()> muted;           ///< whether the sound is off now; none where it cannot be
    /// The level before its first update, where starting again begins.
    GameState started;
    /// The recording of a session started again.
    std::function<Recorder()> next_recording;
};

/// A layer for these settings: the card lists their keys (and the pad's
/// buttons when `pads`), hints as they say; shown at once when `first_start`.
SessionLayer session_layer(const Settings& settings, bool pads, bool first_start);

/// Has `layer` draw over the frames of `session`, which keeps a reference
/// to it: the layer must live as long as the session's passes.
void attach_layer(GameSession& session, SessionLayer& layer);

/// One pass of the frame loop with the layer. In a played game the
/// session's keys come first: start again while paused or once the ship is
/// lost, rewind, the card's key; then game_pass, or, while the rewind key
/// holds the game, rewind_pass.
void session_pass(GameSession& session, SessionLayer& layer, const InputSample& live,
                  const PauseControls& pause, const ReplayControls& steering, const SessionControls& keys);
