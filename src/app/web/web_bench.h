#pragma once
// The browser's frame time at the late-level population: the page's bench
// mode (bench.html) draws the render benchmark's scene through the game's
// own draw on every animation callback and reports how long the frames take.

namespace web_page {

/// Opens the canvas, builds the scene and draws it on each of the next
/// `warm_up + frames` animation callbacks (the first `warm_up` are not
/// measured: the pictures are decoded in the background). Then prints, on
/// the page's standard output, the figures of the measured frames: the
/// draw's time and the interval between callbacks, each as median, 99th
/// percentile and worst, and a last line "bench done".
void start_late_scene_bench(int warm_up, int frames);

}  // namespace web_page
