// Kestrix: the command line, the asset folder, start-up, then the frame loop
// until the window is closed, Escape is pressed or SIGINT or SIGTERM arrives.

#include <cstdio>

#include "assets/asset_folder.h"
#include "frame.h"
#include "game_options.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    const ParsedGameOptions parsed = parse_game_options(argc, argv);
    if (parsed.exit_status) {
        std::fprintf(*parsed.exit_status == 0 ? stdout : stderr, "%s\n", parsed.output.c_str());
        return *parsed.exit_status;
    }
    const GameOptions& options = parsed.options;
    use_asset_folder(options.assets);
    if (options.fullscreen) SetConfigFlags(FLAG_FULLSCREEN_MODE);
    if (options.frame_times && !RecordFrameTimes(options.frame_times->c_str())) return 2;

    World world;
    InputTracker input;
    start_up(world);
    while (!WindowShouldClose()) frame_pass(world, input.next(read_input_sample()));
    return 0;
}
