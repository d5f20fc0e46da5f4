#include "app/game_pass.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/frame.h"
#include "game/state_block.h"
#include "platform/headless.h"
#include "platform/headless/headless_guard.h"
#include "systems/sound_files.h"

namespace {

// Scripts in which the rules start sounds of every kind: volleys of the
// player and of the enemies, deaths, a pick-up and installations (the first
// 1200 updates of scripts/traces/moves_and_fires.keys).
constexpr const char* moves_fires_and_installs =
    "0 FS\n37 FDS\n87 FW\n150 FDW\n226 -\n315 S\n417 FAW\n532 F\n570 W\n621 FSA\n685 FD\n762 FAS\n"
    "852 FS\n955 FDS\n1071 FW\n1110 FDW\n1162 -\n1200 end\n";
constexpr const char* idle = "0 -\n900 end\n";

// What the pure update gives out, update by update, when `script` is played
// straight through. Every update is run a second time on a copy of the state
// it starts from, which must note the same sounds (and, looked at once a
// second, end in the same state).
struct Noted {
    std::vector<std::vector<std::string>> sounds;  ///< per update
    std::vector<std::string> spawning_lines;       ///< in order
};

Noted noted_by_the_rules(const std::string& script) {
    const KeyScript keys = read_key_script_text(script);
    Noted noted;
    GameState state;
    start_up(state);
    KeyScriptPlayer player(keys.instructions);
    InputTracker tracker;
    while (state.frame_number < script_updates(keys)) {
        const UpdateInput input = tracker.next(player.sample(state.frame_number));
        GameState again = state;
        const UpdateOutput output = update(state, input);
        const UpdateOutput output_again = update(again, input);
        EXPECT_EQ(sound_files(output_again.sounds), sound_files(output.sounds))
            << "update " << state.frame_number;
        EXPECT_EQ(output_again.spawned_frame, output.spawned_frame);
        if (state.frame_number % 60 == 0) {
            EXPECT_EQ(state_block(again), state_block(state)) << "update " << state.frame_number;
        }
        noted.sounds.push_back(sound_files(output.sounds));
        if (output.spawned_frame)
            noted.spawning_lines.push_back("Spawning on frame " + std::to_string(*output.spawned_frame));
    }
    return noted;
}

std::vector<std::string> spawning_lines_in(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Spawning", 0) == 0) lines.push_back(line);
    }
    return lines;
}

TEST(GamePass, ThePassPlaysTheSoundsTheRulesNotedInItsShownUpdateAndWritesEverySpawningLine) {
    struct Case {
        const char* name;
        const char* script;
        bool replayed;
        int faster = 0;  ///< presses of `+` before the first pass: 2^faster updates a pass
    };
    const Case cases[] = {
        {"played, moving, firing and installing", moves_fires_and_installs, false},
        {"played, idle", idle, false},
        {"replayed", moves_fires_and_installs, true},
        {"replayed at four times: three updates of four unheard", moves_fires_and_installs, true, 2},
    };
    const HeadlessGuard guard;
    headless::set_draw_recording(false);
    const Noted noted_idle = noted_by_the_rules(idle);
    const Noted noted_moving = noted_by_the_rules(moves_fires_and_installs);
    for (const Case& c : cases) {
        const Noted& noted = c.script == idle ? noted_idle : noted_moving;
        const KeyScript script = read_key_script_text(c.script);
        GameSession session;
        start_up(session.state);
        KeyScriptPlayer player(script.instructions);  // the live game's player
        if (c.replayed) session.replay = replay_of(script);
        ReplayControls faster;
        for (int i = 0; i < c.faster; ++i) faster.add(ReplayKey::faster);

        testing::internal::CaptureStdout();
        while (session.state.frame_number < script_updates(script)) {
            headless::clear_sounds();
            const InputSample live = player.sample(session.state.frame_number);
            game_pass(session, c.replayed ? InputSample{{}, live.screen} : live, {}, faster);
            faster = {};
            // Only the last update of a pass is shown, and only a shown one is heard.
            const std::uint64_t shown = session.state.frame_number - 1;
            EXPECT_EQ(headless::sounds_played(), noted.sounds.at(shown)) << c.name << ", update " << shown;
            if (HasFailure()) break;
        }
        EXPECT_EQ(spawning_lines_in(testing::internal::GetCapturedStdout()), noted.spawning_lines) << c.name;
    }
}

}  // namespace
