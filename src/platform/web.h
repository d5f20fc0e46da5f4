#pragma once
// What only the browser's program asks of its back end (the web one), beside
// platform.h: the page's clock and its animation callbacks. The simulator and
// the desktop game never call it.

/// Milliseconds on the page's clock (performance.now()).
double PageClockMs();

/// Called on each of the browser's animation callbacks with the page's clock
/// at the callback; returning false ends the calls.
using AnimationFrame = bool (*)(double now_ms, void* data);

/// From the next animation callback on, calls `frame(now_ms, data)` on each
/// one until it returns false. Returns at once.
void RunOnAnimationFrames(AnimationFrame frame, void* data);
