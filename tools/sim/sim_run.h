#pragma once
// One run of kestrix-sim: the game's own start-up and frame passes on the
// headless platform, with the trace, timing and checks asked for.

#include "replay/key_script.h"
#include "sim_options.h"

namespace sim {

/// Runs the game as the options say; prints on stdout (trace, the game's
/// own lines) and stderr (timing, a failed check). Returns the exit status
/// (exit_status.h): success, bad input for an unwritable CSV file, or a
/// failed check.
int run_simulation(const SimOptions& options, KeyInstructions script);

}  // namespace sim
