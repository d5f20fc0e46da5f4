#pragma once
// Rewinding the live game: the rewind key (Backspace, the pad's Back) takes
// it back five seconds a press, exactly; held, after half a second it runs
// back an update a pass, about as fast as the game runs forward, down to the
// oldest moment kept (app/live_past.h). While the key is down the game
// stands: no update runs, nothing is recorded. The session's recording is
// cut back with the game, so it stays the input of what the player ends up
// playing. The session hands every pass's request here, played games only
// (a replay seeks instead).

#include <cstdint>
#include <optional>
#include <string>

#include "input/pause.h"

struct GameSession;

/// What the rewind key asked in one pass.
struct RewindRequest {
    int presses = 0;    ///< times it was pressed since the last pass
    bool held = false;  ///< down now
};

/// Updates a press takes the game back: five seconds.
inline constexpr std::uint64_t rewind_step = 300;
/// Passes the key is held after a press before the game runs back.
inline constexpr std::uint64_t rewind_hold_delay = 30;
/// Passes the mark stays after the key was last down: about two seconds.
/// A press within them goes on with the same rewind.
inline constexpr std::uint64_t rewind_mark_passes = 120;

/// One rewind as it goes: presses and the key held, until the mark is gone.
struct RewindRun {
    std::uint64_t rewound = 0;                        ///< updates gone back in this rewind
    std::uint64_t held_passes = 0;                    ///< passes the key has been held since it was pressed
    std::uint64_t passes_since = rewind_mark_passes;  ///< passes since the key was last down
};

/// Takes the live game back as `request` asks, cutting its recording back to
/// match; nothing for a session that keeps no past (GameSession::past).
/// Returns true while the rewind key holds the game (pressed or held this
/// pass): the pass then runs no update (rewind_pass).
bool rewind_live_game(GameSession& session, const RewindRequest& request);

/// A pass while the rewind key holds the game: the pause keys are heeded,
/// no update runs, the frame is drawn as it stands.
void rewind_pass(GameSession& session, const PauseControls& controls);

/// The mark of a rewind under way, "REWIND -00:05" (the time gone back in
/// it, minutes and seconds), or nothing once it has gone.
std::optional<std::string> rewind_mark(const GameSession& session);
