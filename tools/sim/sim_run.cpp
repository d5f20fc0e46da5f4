/*
 * Starts a game session, then plays a key script through it one frame pass at a time, each pass
 * being an update followed by a draw. The session's state is shared by the whole loop: the update
 * advances it, while the checks, trace, CSV rows and final state block read it. Time spent in
 * checks is subtracted before a pass reaches the timing totals. A broken invariant ends the run at
 * once, so the final state file and timing figures come only after the last pass has succeeded.
 */
#include "sim_run.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/resource.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "app/game_session.h"
#include "assets/asset_cache.h"
#include "common/regular_file.h"
#include "exit_status.h"
#include "game/frame.h"
#include "game/state_block.h"
#include "invariants.h"

namespace sim {

namespace {

using Clock = std::chrono::steady_clock;

struct Timing {
    std::uint64_t passes = 0;
    Clock::duration total{};
    Clock::duration longest{};
    std::uint64_t longest_pass = 0;
    std::int64_t peak_live = 0;

    void add(std::uint64_t pass, Clock::duration took, const World& world) {
        ++passes;
        total += took;
        // The strict comparison keeps the earliest pass when several tie for longest.
        if (took > longest) {
            longest = took;
            longest_pass = pass;
        }
        // Entities handed out so far less those waiting for reuse: next_entity 120 with 20 free
        // gives 100 live.
        const auto live = world.next_entity - static_cast<std::int64_t>(world.free_entities.size());
        if (live > peak_live) peak_live = live;
    }
};

// Closes the file on every way out of the run.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The CSV file, emptied; none after a line saying why not (it cannot be
// opened, or is no regular file: a named pipe would hold the run up).
File open_csv(const std::string& path) {
    OpenedFile opened = open_to_write(path, O_TRUNC);
    std::FILE* stream = opened.file ? ::fdopen(opened.file.get(), "w") : nullptr;
    if (stream == nullptr) {
        // errno describes a failed fdopen only; when the open itself failed, the reason is already
        // in opened.why.
        const std::string why = opened.file ? std::strerror(errno) : opened.why;
        std::fprintf(stderr, "kestrix-sim: cannot write %s: %s\n", path.c_str(), why.c_str());
        return nullptr;
    }
    // The stream now owns the descriptor, and fclose will close it. Without the release it would
    // have two owners and be closed twice.
    opened.file.release();
    return File(stream);
}

double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void print_timing(const Timing& t) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // A run of zero passes has no mean, so the division is skipped.
    const double mean = t.passes == 0 ? 0.0 : milliseconds(t.total) / static_cast<double>(t.passes);
    std::fprintf(stderr, "passes %llu\n", static_cast<unsigned long long>(t.passes));
    std::fprintf(stderr, "total_time_s %.3f\n", milliseconds(t.total) / 1000.0);
    std::fprintf(stderr, "mean_pass_ms %.4f\n", mean);
    std::fprintf(stderr, "max_pass_ms %.4f at pass %llu\n", milliseconds(t.longest),
                 static_cast<unsigned long long>(t.longest_pass));
    std::fprintf(stderr, "peak_live_entities %lld\n", static_cast<long long>(t.peak_live));
    std::fprintf(stderr, "peak_rss_kib %ld\n", usage.ru_maxrss);
}

// The trace's line for each sound the update started that plays (a sound
// whose file did not load plays nothing), in the order they started.
void trace_sounds(const UpdateOutput& output) {
    for (const SoundHandle& sound : output.sounds) {
        if (!sound_loaded(sound)) continue;
        const std::string_view file = file_of(sound);
        std::printf("sound %.*s\n", static_cast<int>(file.size()), file.data());
    }
}

// Returns true when the store is broken, the reverse of intact_after below. Flushing stdout first
// puts the trace printed so far ahead of the error.
bool report_violation(const GameState& state, std::uint64_t pass, const char* after) {
    const std::optional<std::string> problem = check_invariants(state.world);
    if (!problem) return false;
    std::fflush(stdout);
    std::fprintf(stderr, "kestrix-sim: check failed after the %s of pass %llu (frame %llu): %s\n", after,
                 static_cast<unsigned long long>(pass), static_cast<unsigned long long>(state.frame_number),
                 problem->c_str());
    return true;
}

}  // namespace

int run_simulation(const SimOptions& options, KeyInstructions script) {
    GameSession session;  // unrecorded; the key script plays the player
    const GameState& state = session.state;
    start_up(session.state);
    if (options.schedule) {
        // A state without a schedule prints as an empty one.
        std::fputs(schedule_text(state.schedule ? *state.schedule : SpawnSchedule{}).c_str(), stdout);
        return exit_success;
    }

    KeyScriptPlayer keys(std::move(script));
    Timing timing;
    File csv;
    if (options.timing_csv) {
        csv = open_csv(*options.timing_csv);
        if (!csv) return exit_bad_input;
        std::fputs("pass,live_entities,microseconds\n", csv.get());
    }
    for (std::uint64_t pass = 1; pass <= options.frames; ++pass) {
        // Time spent checking is left out of the pass's time.
        Clock::duration checking{};
        // Adds its own duration to this pass's `checking`, which is why that variable starts from
        // zero in each pass.
        auto intact_after = [&](const char* half) {
            if (!options.check) return true;
            const auto check_start = Clock::now();
            const bool broken = report_violation(state, pass, half);
            checking += Clock::now() - check_start;
            return !broken;
        };
        // Keys are looked up by the game's frame number, not by the pass count, and before the
        // clock starts.
        const InputSample sample = keys.sample(state.frame_number);
        const auto start = Clock::now();
        const UpdateOutput output = run_update(session, sample);
        write_spawning_line(output);
        if (options.trace > 0) trace_sounds(output);  // else nobody hears them
        if (!intact_after("update")) return exit_check_failed;
        draw_frame(state.world);
        if (!intact_after("draw")) return exit_check_failed;
        // With 5 ms elapsed and 2 ms of it in checks, 3 ms is recorded.
        const Clock::duration took = Clock::now() - start - checking;
        timing.add(pass, took, state.world);
        if (csv) {
            const auto live =
                state.world.next_entity - static_cast<std::int64_t>(state.world.free_entities.size());
            std::fprintf(csv.get(), "%llu,%lld,%.1f\n", static_cast<unsigned long long>(pass),
                         static_cast<long long>(live), milliseconds(took) * 1000.0);
        }
        // Testing for 0 first avoids a modulo by zero. A trace of 100 prints after passes 100, 200
        // and so on.
        if (options.trace > 0 && pass % options.trace == 0) std::fputs(state_block(state).c_str(), stdout);
    }
    std::fflush(stdout);
    csv.reset();
    if (options.final_state) {
        const std::string error = write_state_file(*options.final_state, state);
        // An empty string means the file was written. A failure returns before the timing is
        // printed.
        if (!error.empty()) {
            std::fprintf(stderr, "kestrix-sim: %s\n", error.c_str());
            return exit_bad_input;
        }
    }
    if (options.timing) print_timing(timing);
    return exit_success;
}

}  // namespace sim
