// Draws a late-level population (late_scene.h) in the real window through
// the game's own draw and reports how long the frames take.
//
//   kestrix-render-bench [--frames N] [--ships N] [--shots N]
//
// Run it in the folder that holds the game's assets. No target frame rate is
// set, so the end of a frame never waits.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "assets/asset_cache.h"
#include "common/window_size.h"
#include "game/frame.h"
#include "late_scene.h"
#include "platform/platform.h"
#include "storage/world.h"

namespace {

struct Options {
    int frames = 300;
    int ships = 1000;
    int shots = 9800;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const int value = std::atoi(argv[i + 1]);
        if (value < 0) return false;
        if (std::strcmp(argv[i], "--frames") == 0) {
            options.frames = value;
        } else if (std::strcmp(argv[i], "--ships") == 0) {
            options.ships = value;
        } else if (std::strcmp(argv[i], "--shots") == 0) {
            options.shots = value;
        } else {
            return false;
        }
    }
    return argc % 2 == 1;
}

double milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Processor time of the whole process, the renderer's threads included: on
// a machine shared with other work it says what a frame costs when wall
// time cannot.
double cpu_milliseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void print_figures(const char* name, std::vector<double> times) {
    double total = 0.0;
    for (double t : times) total += t;
    std::sort(times.begin(), times.end());
    std::printf("mean_%s_ms %.3f\n", name, total / static_cast<double>(times.size()));
    std::printf("median_%s_ms %.3f\n", name, times[times.size() / 2]);
    std::printf("max_%s_ms %.3f\n", name, times.back());
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "kestrix-render-bench: bad arguments; usage: %s [--frames N] [--ships N] [--shots N]\n",
                     argv[0]);
        return 2;
    }
    SetConfigFlags(FLAG_WINDOW_RESIZABLE);
    InitWindow(start_screen.width, start_screen.height, "Kestrix");

    World world;
    const LateScene scene = populate_late_scene(world, options.ships, options.shots);

    std::vector<double> wall;
    std::vector<double> cpu;
    for (int frame = 0; frame < options.frames && !WindowShouldClose(); ++frame) {
        move_late_scene(world, scene, frame);
        const double cpu_start = cpu_milliseconds();
        const auto start = std::chrono::steady_clock::now();
        draw_frame(world);
        wall.push_back(milliseconds(std::chrono::steady_clock::now() - start));
        cpu.push_back(cpu_milliseconds() - cpu_start);
    }
    if (wall.empty()) return 1;

    std::printf("frames %zu\n", wall.size());
    std::printf("sprites %d\n", options.ships + options.shots);
    print_figures("frame", wall);
    print_figures("frame_cpu", cpu);
    return 0;
}
