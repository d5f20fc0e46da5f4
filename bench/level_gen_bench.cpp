/*
 * Times generate_level() in milliseconds; DoNotOptimize keeps the discarded result from being
 * elided.
 */
#include <benchmark/benchmark.h>

#include "level_gen/level.h"

static void BM_generate_level(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(generate_level());
}
BENCHMARK(BM_generate_level)->Unit(benchmark::kMillisecond);
