// kestrix-sim: runs the game's start-up and frame loop on the headless
// platform, for traces, timing and checks of whole runs.

#include <cstdio>
#include <string>
#include <utility>

#include "exit_status.h"
#include "game/state_block.h"
#include "platform/headless.h"
#include "replay/key_script.h"
#include "replay/key_script_file.h"
#include "sim_options.h"
#include "sim_run.h"

int main(int argc, char** argv) {
    const sim::ParsedOptions parsed = sim::parse_sim_options(argc, argv);
    if (parsed.exit_status) {
        std::fprintf(*parsed.exit_status == 0 ? stdout : stderr, "%s\n", parsed.output.c_str());
        return *parsed.exit_status;
    }

    sim::SimOptions options = parsed.options;
    KeyScript script;
    if (const auto& file = options.input) {
        KeyScriptFile read = read_key_script_file(*file);
        if (!read.error.empty()) {
            std::fprintf(stderr, "kestrix-sim: %s\n", read.error.c_str());
            return sim::exit_bad_input;
        }
        script = std::move(read.script);
        // A recording says how long its session was: replay all of it, as
        // the game's own replay does.
        if (!options.frames_given) options.frames = script_updates(script);
    }
    // Find out now, not after a long run, that the final state cannot be written.
    if (const auto& file = options.final_state) {
        const std::string error = check_state_file(*file);
        if (!error.empty()) {
            std::fprintf(stderr, "kestrix-sim: %s\n", error.c_str());
            return sim::exit_bad_input;
        }
    }
    // Nothing in a simulator run reads the recorded draw calls; recording
    // them would only add to the time the run measures.
    headless::set_draw_recording(false);
    return sim::run_simulation(options, std::move(script.instructions));
}
