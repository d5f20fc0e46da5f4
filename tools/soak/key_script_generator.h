#pragma once
// Seeded random key scripts for soaking the game: random key sets held for
// a random number of updates, mixed with random screen sizes, in the text
// form that kestrix-sim --input reads.

#include <cstdint>
#include <string>

namespace soak {

struct GeneratorSettings {
    std::uint64_t seed = 1;
    std::uint64_t updates = 30000;  ///< the script covers updates 0 to updates - 1
    int min_hold = 1;               ///< a key set is held for min_hold to max_hold updates
    int max_hold = 90;
    int max_dimension = 8000;  ///< sizes run from 1 x 1 to max_dimension squared
};

/// The whole script. The same settings give the same text on every machine
/// and with every standard library: only the engine's raw output is used.
std::string generate_key_script(const GeneratorSettings& settings);

}  // namespace soak
