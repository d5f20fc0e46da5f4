#pragma once
// Rewinding the live game: the rewind key (Backspace, the pad's Back) asks
// for it, a press at a time or held. The session hands every pass's request
// here, played games only (a replay seeks instead).

#include "app/game_session.h"

/// What the rewind key asked in one pass.
struct RewindRequest {
    int presses = 0;    ///< times it was pressed since the last pass
    bool held = false;  ///< down now
};

/// Takes the live game back as `request` asks, cutting its recording back to
/// match. The played session keeps no earlier states to go back to, so for
/// now every request leaves the game as it is. Returns true when the game
/// went back.
bool rewind_live_game(GameSession& session, const RewindRequest& request);
