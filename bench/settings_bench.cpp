// Reading a settings file whose key lists are long: the lists are cut to a
// handful of names before their names are checked, and a key's duplicates
// are found with one look-up each, so the time grows with the file's length
// alone (Complexity reports the fit), up to the 1 MiB a settings file may
// hold. Before, two lists of 16 001 "W" took 32 s.

#include <benchmark/benchmark.h>

#include <string>

#include "settings/settings_file.h"

namespace {

// `up` and `left` each a list of `length` "W", and a few keys elsewhere
// that clash with them.
std::string long_lists(std::int64_t length) {
    std::string list = "[";
    for (std::int64_t i = 0; i < length; ++i) list += i == 0 ? "\"W\"" : ", \"W\"";
    list += "]\n";
    return "[keys]\nup = " + list + "left = " + list + "fire = [\"Space\", \"W\"]\nquit = [\"Escape\"]\n";
}

void BM_settings_with_long_key_lists(benchmark::State& state) {
    const std::string text = long_lists(state.range(0));
    const NameChecks names{[](std::string_view name) { return !name.empty(); },
                           [](std::string_view name) { return !name.empty(); }};
    for (auto _ : state) benchmark::DoNotOptimize(parse_settings(text, "long.toml", names));
    state.SetComplexityN(state.range(0));
    state.counters["file_bytes"] = static_cast<double>(text.size());
}

}  // namespace

// 1 024 to 98 304 names a list: the largest is a 1 MiB file.
BENCHMARK(BM_settings_with_long_key_lists)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Arg(98304)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
