#include "app/replay_steering.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Wide enough that no sum of a position and a step wraps.
__extension__ using Wide = __int128;
__extension__ using WideUnsigned = unsigned __int128;

// Every seek key at the recording's ends, for a short recording, the longest
// one a recording may be (2^32 updates) and lengths no recording can have:
// the target is the start, the end or the point the key names, never a
// position wrapped round past either end.
TEST(ReplaySteering, SeeksStopAtTheRecordingsEnds) {
    struct Key {
        ReplayKey key;
        std::int64_t paused_by;   // updates it moves while paused
        std::int64_t playing_by;  // while playing
    };
    const Key moves[] = {
        {ReplayKey::left, -1, -600},        {ReplayKey::right, 1, 600},
        {ReplayKey::seek_back, -600, -600}, {ReplayKey::seek_forward, 600, 600},
        {ReplayKey::page_up, -3600, -3600}, {ReplayKey::page_down, 3600, 3600},
    };
    constexpr std::uint64_t longest = std::uint64_t{1} << 32;
    const struct {
        std::uint64_t frame;
        std::uint64_t updates;
    } places[] = {
        {0, 5400},
        {5400, 5400},
        {5399, 5400},
        {1, 5400},
        {0, 0},
        {0, longest},
        {longest, longest},
        {longest - 1, longest},
        {0, UINT64_MAX},
        {UINT64_MAX, UINT64_MAX},
        {UINT64_MAX - 1, UINT64_MAX},
    };
    for (const auto& at : places) {
        for (const bool paused : {true, false}) {
            const std::string where = std::to_string(at.frame) + " of " + std::to_string(at.updates) +
                                      (paused ? ", paused" : ", playing");
            for (const Key& move : moves) {
                // Worked out in 128 bits, where nothing wraps, then held in range.
                const Wide wanted = static_cast<Wide>(at.frame) + (paused ? move.paused_by : move.playing_by);
                const auto expected =
                    static_cast<std::uint64_t>(wanted < 0                               ? 0
                                               : wanted > static_cast<Wide>(at.updates) ? at.updates
                                                                                        : wanted);
                ReplaySteering steering;
                ReplayControls keys;
                keys.add(move.key);
                const SteeringRequest request = steer(steering, keys, paused, at.frame, at.updates);
                EXPECT_EQ(request.seek_target, expected) << where << ", key " << static_cast<int>(move.key);
            }
            const std::vector<std::pair<ReplayKey, std::uint64_t>> jumps{
                {ReplayKey::home, 0},
                {ReplayKey::end, at.updates},
                {digit_key(1), static_cast<std::uint64_t>(static_cast<WideUnsigned>(at.updates) / 10)},
                {digit_key(5), static_cast<std::uint64_t>(static_cast<WideUnsigned>(at.updates) * 5 / 10)},
                {digit_key(9), static_cast<std::uint64_t>(static_cast<WideUnsigned>(at.updates) * 9 / 10)},
            };
            for (const auto& [key, expected] : jumps) {
                ReplaySteering steering;
                ReplayControls keys;
                keys.add(key);
                EXPECT_EQ(steer(steering, keys, paused, at.frame, at.updates).seek_target, expected)
                    << where << ", key " << static_cast<int>(key);
            }
        }
    }
}

// Several seeks in one pass add up, each from where the one before landed,
// and stop at the ends as one would.
TEST(ReplaySteering, SeeksInOnePassAddUpWithinTheEnds) {
    ReplaySteering steering;
    ReplayControls keys;
    for (int i = 0; i < 3; ++i) keys.add(ReplayKey::page_down);
    keys.add(ReplayKey::left);
    EXPECT_EQ(steer(steering, keys, false, 4'294'960'000, std::uint64_t{1} << 32).seek_target,
              (std::uint64_t{1} << 32) - 600);
    EXPECT_EQ(steer(steering, keys, false, 0, 1000).seek_target, 400u);
}

}  // namespace
