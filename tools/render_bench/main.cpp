// Draws a late-level population in the real window through the game's own
// draw and reports how long the frames take. The population is the idle
// level's worst case: the third-kind ships that stop near x 900 to 1000 and
// are never culled, swinging over the screen's height, and the orange shots
// of their volleys spread between the left cull line and the ships.
//
//   kestrix-render-bench [--frames N] [--ships N] [--shots N]
//
// Run it in the folder that holds the game's assets. No target frame rate is
// set, so the end of a frame never waits.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "assets/asset_cache.h"
#include "frame.h"
#include "platform/platform.h"
#include "storage/world.h"
#include "window_size.h"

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

// A fixed sequence of numbers in [0, 1), so every run draws the same scene.
struct Uniform {
    std::uint64_t state = 0x9e3779b97f4a7c15u;
    float next() {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<float>(state >> 40) / static_cast<float>(1u << 24);
    }
};

struct Swing {
    Entity entity;
    float centre_y;
    float phase;
};

void populate(World& world, const Options& options, std::vector<Swing>& ships) {
    Uniform u;
    const Sprite ship = Sprite{}.set_texture("enemy3.png");
    const Sprite shot = Sprite{}.set_texture("orange-ball.png");
    // Ships and shots interleave in entity order, as reused numbers make them
    // do in the level.
    const int total = options.ships + options.shots;
    for (int i = 0; i < total; ++i) {
        const Entity e = create_entity(world);
        const bool is_ship = static_cast<long long>(i) * options.ships / std::max(total, 1) !=
                             static_cast<long long>(i + 1) * options.ships / std::max(total, 1);
        if (is_ship) {
            const float y = 350.0f + (u.next() - 0.5f) * 600.0f;
            world.insert(e, ship);
            world.insert(e, Body{900.0f + 100.0f * u.next(), y, 0.0f, 0.0f});
            ships.push_back(Swing{e, y, 6.2831853f * u.next()});
        } else {
            world.insert(e, shot);
            world.insert(e, Body{-80.0f + 1080.0f * u.next(), 700.0f * u.next(), -200.0f, 0.0f});
        }
    }
}

// Shots fly left and come back in at the ships; ships swing up and down.
void move(World& world, const std::vector<Swing>& ships, int frame) {
    world.select<Body>().for_each([&](Entity e) {
        Body& body = *world.edit<Body>(e);
        body.x = body.x + body.vx / 60.0f;
        if (body.x < -80.0f) body.x = body.x + 1080.0f;
    });
    for (const Swing& s : ships) {
        world.edit<Body>(s.entity)->y =
            s.centre_y + 50.0f * std::sin(s.phase + static_cast<float>(frame) * 0.05f);
    }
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
    std::vector<Swing> ships;
    populate(world, options, ships);

    std::vector<double> wall;
    std::vector<double> cpu;
    for (int frame = 0; frame < options.frames && !WindowShouldClose(); ++frame) {
        move(world, ships, frame);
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
