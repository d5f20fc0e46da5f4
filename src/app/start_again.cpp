#include "app/start_again.h"

#include <cstdio>

void start_again(GameSession& session, const GameState& started,
                 const std::function<Recorder()>& next_recording) {
    const std::uint64_t updates = session.state.frame_number;
    session.recorder.finish();
    std::printf("INFO: RESTART: the level starts again after %llu updates\n",
                static_cast<unsigned long long>(updates));
    std::fflush(stdout);
    // Assigned into the played state, whose storages keep the room start-up
    // made for the level.
    session.state = started;
    session.tracker = InputTracker{};
    session.pause = PauseState{};
    // The past of the game left behind is no place to rewind to.
    if (session.past) session.past.emplace();
    session.rewind = RewindRun{};
    session.recorder = next_recording ? next_recording() : Recorder{};
}
