// Kestrix: start-up, then the frame loop until the window is closed or
// Escape is pressed.

#include "frame.h"
#include "platform/platform.h"

int main() {
    World world;
    InputTracker input;
    start_up(world);
    while (!WindowShouldClose()) frame_pass(world, input.next(read_input_sample()));
    return 0;
}
