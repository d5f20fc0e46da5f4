/*
 * Times the drawing of a benchmark scene, one frame per animation callback. The start function
 * fills a single Bench and hands its address to the callback, which moves the scene, draws it and
 * stores two times per measured frame; after the last one it prints the figures and returns false.
 */
#include "app/web/web_bench.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/window_size.h"
#include "game/frame.h"
#include "late_scene.h"
#include "platform/platform.h"
#include "platform/web.h"

namespace web_page {

namespace {

struct Bench {
    World world;
    LateScene scene;
    int warm_up = 0;
    int frames = 0;
    int frame = 0;
    double last_callback_ms = 0.0;
    std::vector<double> draw_ms;
    std::vector<double> interval_ms;
};

// The value below which `share` of the times lie (the largest for 1).
double percentile(const std::vector<double>& sorted, double share) {
    // Rounds to the nearest index: for 600 times, 0.99 * 599 + 0.5 = 593.51 picks index 593. The
    // list must not be empty, or size() - 1 wraps.
    const auto index = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[index];
}

void print_figures(const char* name, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    std::printf("%s_ms median %.2f p99 %.2f worst %.2f\n", name, percentile(times, 0.5),
                percentile(times, 0.99), times.back());
}

void report(const Bench& bench) {
    std::printf("frames %zu sprites %zu\n", bench.draw_ms.size(), bench.world.select<Sprite>().count());
    print_figures("draw", bench.draw_ms);
    print_figures("interval", bench.interval_ms);
    std::printf("bench done\n");
    std::fflush(stdout);
}

bool bench_frame(double now_ms, void* data) {
    Bench& bench = *static_cast<Bench*>(data);
    move_late_scene(bench.world, bench.scene, bench.frame);
    const double start_ms = PageClockMs();
    draw_frame(bench.world);
    const double end_ms = PageClockMs();
    // Frame 0 has no earlier callback to take an interval from. With 120 and 600, frames 0 to 120
    // go unmeasured and 121 to 720 give 600 samples.
    if (bench.frame > bench.warm_up) {
        bench.draw_ms.push_back(end_ms - start_ms);
        bench.interval_ms.push_back(now_ms - bench.last_callback_ms);
    }
    bench.last_callback_ms = now_ms;
    if (++bench.frame <= bench.warm_up + bench.frames) return true;
    report(bench);
    return false;
}

}  // namespace

void start_late_scene_bench(int warm_up, int frames) {
    InitWindow(start_screen.width, start_screen.height, "Kestrix");
    static Bench bench;
    bench.scene = populate_late_scene(bench.world, 1000, 9800);
    bench.warm_up = warm_up;
    // Keeps the lists that percentile indexes from being empty.
    bench.frames = std::max(frames, 1);
    RunOnAnimationFrames(bench_frame, &bench);
}

}  // namespace web_page
