#pragma once
// Wall-clock and processor times of the steps a benchmark measures, in
// milliseconds: what the replay and rewind benchmarks share.

#include <chrono>
#include <ctime>
#include <vector>

namespace bench_timing {

using Clock = std::chrono::steady_clock;

inline double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// The calling thread's processor time.
inline double thread_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

/// A wall-clock and a processor time per measured step.
struct Times {
    std::vector<double> wall;
    std::vector<double> cpu;
};

/// Runs f, adding its times to `times`.
template <class F>
void timed(Times& times, F&& f) {
    const Clock::time_point start = Clock::now();
    const double cpu_start = thread_ms();
    f();
    times.cpu.push_back(thread_ms() - cpu_start);
    times.wall.push_back(ms_since(start));
}

}  // namespace bench_timing
