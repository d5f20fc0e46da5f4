#pragma once
// kestrix-sim's command line.

#include <cstdint>
#include <optional>
#include <string>

namespace sim {

struct SimOptions {
    bool schedule = false;                   ///< print the generated schedule and stop
    std::uint64_t frames = 240000;           ///< passes of the frame loop
    bool frames_given = false;               ///< --frames was given (else the input script sets `frames`)
    std::optional<std::string> input;        ///< key script file
    std::uint64_t trace = 0;                 ///< print a state block every `trace` passes; 0: never
    bool timing = false;                     ///< figures of the run on standard error
    bool check = false;                      ///< verify the store after every update and draw
    std::optional<std::string> timing_csv;   ///< file for "pass,live_entities,microseconds" lines
    std::optional<std::string> final_state;  ///< file for the state block of the last pass
};

struct ParsedOptions {
    SimOptions options;
    /// Set when the program should stop at once with this status (0 after
    /// --help, 2 for bad arguments); `output` is then what to print.
    std::optional<int> exit_status;
    std::string output;  ///< help text (stdout) or a one-line error (stderr)
};

ParsedOptions parse_sim_options(int argc, const char* const* argv);

}  // namespace sim
