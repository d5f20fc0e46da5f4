#include "key_script_generator.h"

#include <random>

namespace soak {

namespace {

// std::mt19937_64's sequence is fixed by the standard, but the standard
// distributions are not, so ranges are cut from the raw numbers here.
class Draw {
public:
    explicit Draw(std::uint64_t seed) : engine_(seed) {}

    /// A number from low to high, both included. The modulo bias is far
    /// below anything a soak could notice.
    int between(int low, int high) {
        const auto span = static_cast<std::uint64_t>(high - low) + 1;
        return low + static_cast<int>(engine_() % span);
    }

    bool one_in(int n) { return between(1, n) == 1; }

private:
    std::mt19937_64 engine_;
};

std::string key_word(int mask) {
    static constexpr char letters[] = {'W', 'A', 'S', 'D', 'F'};
    std::string word;
    for (int bit = 0; bit < 5; ++bit) {
        if (mask & (1 << bit)) word += letters[bit];
    }
    return word.empty() ? "-" : word;
}

// Sizes come in three bands so that the degenerate ones are common enough
// to matter: below 10 x 5 a grid cell of the collision search is 0 pixels.
std::string size_words(Draw& draw, int max_dimension) {
    int width = 0;
    int height = 0;
    switch (draw.between(0, 3)) {
        case 0:
            width = draw.between(1, 9);
            height = draw.between(1, 4);
            break;
        case 1:
            width = draw.between(1, 200);
            height = draw.between(1, 200);
            break;
        default:
            width = draw.between(1, max_dimension);
            height = draw.between(1, max_dimension);
            break;
    }
    return "size " + std::to_string(width) + " " + std::to_string(height);
}

}  // namespace

std::string generate_key_script(const GeneratorSettings& settings) {
    Draw draw(settings.seed);
    std::string text = "# kestrix soak script, seed " + std::to_string(settings.seed) + ", " +
                       std::to_string(settings.updates) + " updates\n";
    std::uint64_t update = 0;
    while (update < settings.updates) {
        const std::string at = std::to_string(update) + " ";
        // About one key set in eight comes with a new screen size; the
        // first one always does, so no run keeps the default size.
        if (update == 0 || draw.one_in(8)) text += at + size_words(draw, settings.max_dimension) + "\n";
        text += at + key_word(draw.between(0, 31)) + "\n";
        update += static_cast<std::uint64_t>(draw.between(settings.min_hold, settings.max_hold));
    }
    return text;
}

}  // namespace soak
