// narrow_sine against the library's narrowed sine over the arguments the
// ships' weaving takes late in the level.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "systems/narrow_sine.h"

namespace {

std::vector<float> weaving_arguments() {
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> frequency(0.05f, 3.0f);
    std::uniform_int_distribution<int> frame(0, 240000);
    // Enough that the branch predictor cannot learn the library's paths
    // through them, as it could not over a level.
    std::vector<float> arguments(65536);
    for (float& a : arguments) a = ((3.14f * frequency(rng)) * static_cast<float>(frame(rng))) / 60.0f;
    return arguments;
}

template <float (*Sine)(float)>
void BM_sine(benchmark::State& state) {
    const std::vector<float> arguments = weaving_arguments();
    for (auto _ : state) {
        for (float a : arguments) benchmark::DoNotOptimize(Sine(a));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(arguments.size()));
}

}  // namespace

BENCHMARK(BM_sine<narrow_sine>)->Name("sine/narrow_sine");
BENCHMARK(BM_sine<library_narrow_sine>)->Name("sine/library");
