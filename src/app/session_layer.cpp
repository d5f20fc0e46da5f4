/*
 * Lays hints over the game's frames and applies the session's own keys ahead of each pass.
 * session_pass handles restart, then rewind, then the card's key, and hands the pass to
 * rewind_pass or game_pass. The drawing goes through the callback that attach_layer installs. That
 * callback also updates lost_at, which a later session_pass reads to decide whether an unpaused
 * game may restart.
 */
#include "app/session_layer.h"

#include <cstring>

#include "app/game_pass.h"
#include "app/rewind.h"
#include "app/start_again.h"
#include "render/notices.h"
#include "render/replay_bar.h"

namespace {

std::string first_key(const Settings& settings, Action action) {
    const KeyList& keys = settings.keys_of(action);
    return keys.empty() ? std::string() : key_label(keys.front());
}

// Notes the ship's loss (played games only: a replay never starts again),
// then draws what the hints show.
void draw_session_layer(SessionLayer& layer, const GameSession& session) {
    const GameState& state = session.state;
    const bool played = !session.replay;
    // Done before the hints check, because the restart key depends on lost_at even when nothing is
    // drawn.
    if (played) layer.lost_at = ship_lost_at(layer.lost_at, ship_present(state.world), state.frame_number);
    if (!layer.hints) return;
    std::vector<std::string> marks;
    // The function may be empty, and calling an empty std::function throws.
    if (layer.muted && layer.muted()) marks.emplace_back("MUTED");
    if (std::optional<std::string> rewind = rewind_mark(session)) marks.push_back(std::move(*rewind));
    draw_corner_marks(marks);
    if (played && lost_notice_due(layer.lost_at, state.frame_number))
        draw_notice(lost_notice_lines(*layer.lost_at, layer.keys), NoticePlace::top);
    if (played && card_shown(layer.card_state, session.pause.paused))
        draw_controls_card(layer.card, session.pause.paused ? card_title_paused : card_title);
    if (!layer.warnings_notice.empty() && layer.passes < warnings_notice_passes)
        draw_notice({layer.warnings_notice}, NoticePlace::bottom);
}

}  // namespace

CardState next_card_state(CardState state, bool card_key, bool game_key_held, bool paused) {
    if (paused) return state;
    // Hiding clears both reasons at once, so one press also ends the first start's card; with only
    // first_start cleared, an asked card would stay up.
    if (card_key) return card_shown(state, false) ? CardState{} : CardState{false, true};
    if (game_key_held) state.first_start = false;
    return state;
}

bool card_shown(const CardState& state, bool paused) { return paused || state.first_start || state.asked; }

bool ship_present(const World& world) {
    bool found = false;
    world.each<PlayerControl>([&](Entity, const PlayerControl&) { found = true; });
    return found;
}

std::optional<std::uint64_t> ship_lost_at(std::optional<std::uint64_t> before, bool present,
                                          std::uint64_t frame) {
    // A ship that is back, as after rewinding past its loss, clears the mark, so a later loss gets
    // its own time. Missing at 1440 and still at 1441, the result stays 1440.
    if (present || frame == 0) return std::nullopt;
    return before ? before : frame;
}

bool lost_notice_due(std::optional<std::uint64_t> lost_at, std::uint64_t frame) {
    // Lost at 1440, the notice is due from 1500. Adding on this side avoids the unsigned wrap that
    // frame - *lost_at would give for an earlier frame.
    return lost_at && frame >= *lost_at + lost_notice_delay;
}

NoticeKeys notice_keys(const Settings& settings) {
    return NoticeKeys{first_key(settings, Action::rewind), first_key(settings, Action::restart),
                      first_key(settings, Action::quit)};
}

std::vector<std::string> lost_notice_lines(std::uint64_t lost_at, const NoticeKeys& keys) {
    std::string choices;
    const auto add = [&](const std::string& key, const char* does) {
        if (!key.empty()) choices += (choices.empty() ? "" : ", ") + key + " " + does;
    };
    add(keys.rewind, "rewinds");
    add(keys.restart, "starts again");
    add(keys.quit, "quits");
    std::vector<std::string> lines{"SHIP LOST AT " + replay_time_text(lost_at)};
    if (!choices.empty()) lines.push_back(choices);
    return lines;
}

std::string warnings_notice_text(int warnings, const std::string& log, const char* home) {
    if (warnings <= 0) return "";
    const std::string count = std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings");
    if (log.empty()) return count + " at start: the log could not be written";
    std::string shown = log;
    const std::size_t home_length = home != nullptr ? std::strlen(home) : 0;
    // A home of "/" is not shortened, and the next character must be a slash: with home /home/a,
    // /home/a/x becomes ~/x but /home/ab/x stays whole. The size test comes before that character
    // is read.
    if (home_length > 1 && shown.compare(0, home_length, home) == 0 && shown.size() > home_length &&
        shown[home_length] == '/')
        shown = "~" + shown.substr(home_length);
    return count + " at start: see " + shown;
}

SessionLayer session_layer(const Settings& settings, bool pads, bool first_start) {
    // started, next_recording, muted and warnings_notice keep their defaults here. A restart
    // copies started into the game, so it must be filled in before the first one.
    SessionLayer layer;
    layer.hints = settings.hints.show;
    layer.card = controls_card(settings, pads);
    layer.keys = notice_keys(settings);
    layer.card_state.first_start = first_start;
    return layer;
}

void attach_layer(GameSession& session, SessionLayer& layer) {
    session.overlay.draw = [&layer](const GameSession& s) { draw_session_layer(layer, s); };
    // With hints on, the card marks a pause, so rewind_pass leaves out its own paused label; with
    // hints off the label remains.
    session.overlay.shows_pause = layer.hints;
}

void session_pass(GameSession& session, SessionLayer& layer, const InputSample& live,
                  const PauseControls& pause, const ReplayControls& steering, const SessionControls& keys) {
    bool rewinding = false;
    if (!session.replay) {
        // In unpaused play with the ship present the key does nothing, so a stray press cannot
        // throw the game away.
        if (keys.restart && (session.pause.paused || layer.lost_at)) {
            start_again(session, layer.started, layer.next_recording);
            layer.lost_at.reset();
        }
        // Called even when the key is up: it counts the passes that make the mark expire and
        // notices when a held key is let go.
        rewinding = rewind_live_game(session, RewindRequest{keys.rewind_presses, keys.rewind_held});
        layer.card_state =
            next_card_state(layer.card_state, keys.controls_card, live.held.bits != 0, session.pause.paused);
    }
    if (rewinding)
        rewind_pass(session, pause);
    else
        game_pass(session, live, pause, steering);
    // Counted after drawing and in replays and pauses too, so the warnings notice covers passes 0
    // to 299.
    ++layer.passes;
}
