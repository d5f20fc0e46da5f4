// kestrix-sim: runs the game's start-up and frame loop on the headless
// platform, for traces, timing and checks of whole runs.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "exit_status.h"
#include "platform/headless.h"
#include "replay/key_script.h"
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
    if (const auto& file = parsed.options.input) {
        std::ifstream in(*file, std::ios::binary);
        if (in) script = read_key_script(in);
        if (!in.is_open() || in.bad()) {
            std::fprintf(stderr, "kestrix-sim: cannot read %s: %s\n", file->c_str(), std::strerror(errno));
            return sim::exit_bad_input;
        }
        if (script.error) {
            std::fprintf(stderr, "kestrix-sim: %s\n", script.error->message().c_str());
            return sim::exit_bad_input;
        }
    }
    // Find out now, not after a long run, that the final state cannot be written.
    if (const auto& file = options.final_state) {
        std::FILE* out = std::fopen(file->c_str(), "ab");
        if (out == nullptr) {
            std::fprintf(stderr, "kestrix-sim: cannot write %s: %s\n", file->c_str(), std::strerror(errno));
            return sim::exit_bad_input;
        }
        std::fclose(out);
    }
    // A recording says how long its session was: replay all of it.
    if (script.updates && !options.frames_given) options.frames = *script.updates;
    // Nothing in a simulator run reads the recorded draw calls; recording
    // them would only add to the time the run measures.
    headless::set_draw_recording(false);
    return sim::run_simulation(options, std::move(script.instructions));
}
