/*
 * Turns the command line into simulator options, or into an exit status with the text to print.
 * Counts are taken as text, checked by validators while CLI11 parses, and converted afterwards.
 * When a status is set the caller prints the output and stops, so the options matter only without
 * one.
 */
#include "sim_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "common/plain_help.h"
#include "exit_status.h"
#include "replay/key_script.h"

namespace sim {

namespace {

// CLI11 reads integers with base detection ("010" would be 8) and accepts
// signs; the counts here are plain decimal.
std::string decimal_check(const std::string& text) {
    // CLI11 takes an empty string from a validator as acceptance and any other text as the error
    // message.
    return parse_decimal(text) ? std::string() : "'" + text + "' is not a non-negative decimal integer";
}

// Zero parses but is refused here, so "--trace 0" is an error while "--frames 0" is accepted.
std::string positive_check(const std::string& text) {
    const auto value = parse_decimal(text);
    return value && *value > 0 ? std::string() : "'" + text + "' is not a positive decimal integer";
}

}  // namespace

ParsedOptions parse_sim_options(int argc, const char* const* argv) {
    ParsedOptions parsed;
    SimOptions& o = parsed.options;
    // These stay strings so that CLI11's own integer conversion never sees the counts. It fills
    // bound variables during the parse, so they must live until then.
    std::string frames;
    std::string trace;
    std::string input;

    CLI::App app{
        "kestrix-sim: runs the game's start-up and frame loop without a window, pressing keys as a key "
        "script says (the file the game records every session in; see kestrix-sim(6))"};
    app.name("kestrix-sim");
    use_plain_help(app);
    app.add_flag("--schedule", o.schedule, "print the generated schedule and exit");
    app.add_option(
           "--frames", frames,
           "passes of the frame loop (default: the input's updates, from its end line or else up to its last "
           "instruction; without --input 240000)")
        ->option_text("N")
        ->check(CLI::Validator(decimal_check, "N"));
    app.add_option("--input", input, "play the key script in FILE")->option_text("FILE");
    app.add_option("--trace", trace, "print a state block after every K-th pass, and every sound")
        ->option_text("K")
        ->check(CLI::Validator(positive_check, "K"));
    app.add_flag("--timing", o.timing, "print the run's timing and memory figures on standard error");
    app.add_flag("--check", o.check, "verify the entity store after every update and draw");
    std::string timing_csv;
    app.add_option("--timing-csv", timing_csv, "write every pass's live entities and microseconds to FILE")
        ->option_text("FILE");
    std::string final_state;
    app.add_option("--final-state", final_state, "at the end, write the state block of the last pass to FILE")
        ->option_text("FILE");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        parsed.exit_status = exit_success;
        parsed.output = app.help();
        return parsed;
    } catch (const CLI::ParseError& e) {
        parsed.exit_status = exit_bad_input;
        parsed.output = std::string("kestrix-sim: ") + e.what();
        // Keeps the error on a single line, even if CLI11's message spans several.
        std::replace(parsed.output.begin(), parsed.output.end(), '\n', ' ');
        return parsed;
    }
    if (!frames.empty()) {
        // The validator accepted this same text through `parse_decimal`, so there is a value to
        // dereference. `frames_given` lets the caller tell a chosen count from the default, which
        // an input script's length replaces.
        o.frames = *parse_decimal(frames);
        o.frames_given = true;
    }
    if (!trace.empty()) o.trace = *parse_decimal(trace);
    // Going by the option's count leaves an omitted file unset instead of turning it into an empty
    // path.
    if (app.count("--input") > 0) o.input = input;
    if (app.count("--timing-csv") > 0) o.timing_csv = timing_csv;
    if (app.count("--final-state") > 0) o.final_state = final_state;
    return parsed;
}

}  // namespace sim
