#pragma once
// How a player steers a replay: its speed, a seek under way, and when a key
// was last pressed (the replay's bar hides a while after). The keys are
// turned into these as the pass starts; none of it reaches the rules.

#include <array>
#include <cstdint>
#include <optional>

#include "input/pause.h"
#include "input/replay_controls.h"

/// The speeds, in quarters of one update a pass: 1/4, 1/2, 1, 2, 4, 8, 16 times.
inline constexpr std::array<int, 7> replay_speeds{1, 2, 4, 8, 16, 32, 64};
inline constexpr std::size_t normal_speed = 2;
/// The game's updates a second, which the seeks' and the bar's times count in.
inline constexpr std::uint64_t updates_per_second = 60;
/// Passes without a key before the bar hides: three seconds.
inline constexpr int bar_hide_passes = 180;

struct ReplaySteering {
    std::size_t speed = normal_speed;          ///< into replay_speeds
    int quarters_due = 0;                      ///< quarter updates carried to the next pass
    std::optional<std::uint64_t> seek_target;  ///< set while a seek runs ahead
    std::uint64_t seek_from = 0;               ///< where the running ahead of the seek started
    int seek_passes = 0;                       ///< passes the seek has taken so far
    int passes_since_key = 0;
};

/// What the keys of one pass ask of a replay at `frame` of `updates`.
struct SteeringRequest {
    bool toggle_pause = false;
    std::optional<std::uint64_t> seek_target;  ///< within 0 to `updates`
};

/// Applies the keys in order to `steering` (speed) and works out the pause
/// toggle and the seek they ask for. Left and Right step one update while
/// paused (the pause state as it stands after the keys before), else seek
/// ten seconds; several seeks in a pass add up.
SteeringRequest steer(ReplaySteering& steering, const ReplayControls& keys, bool paused, std::uint64_t frame,
                      std::uint64_t updates);

/// The updates this pass runs at the steering's speed, carrying fractions
/// over to the passes after.
int updates_due(ReplaySteering& steering);

/// The speed as the bar shows it: "1/4x" ... "16x".
const char* speed_text(std::size_t speed);

/// "m:ss" (seconds below 60) or an update number, as --at takes it: the
/// update it names, or nothing for other text.
std::optional<std::uint64_t> parse_replay_time(const char* text);
