#include "app/rewind.h"

bool rewind_live_game(GameSession&, const RewindRequest&) { return false; }
