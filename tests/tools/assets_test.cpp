// The generated asset folder, decoded with the same libraries the game uses.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

enum class Kind { picture, sound };

// Both ends count as inside, so {32, 32} accepts exactly 32. A Bounds left as {} is {0, 0} and
// holds nothing but 0.
struct Bounds {
    double low, high;
    bool holds(double value) const { return value >= low && value <= high; }
};

// Pictures fill width and height, sounds pass {} for both and fill seconds, and the tests read
// just the bounds of their own kind. Setting silent swaps the loudness range for a demand that
// every sample is zero.
struct AssetCase {
    const char* name;
    Kind kind;
    Bounds width{};
    Bounds height{};
    Bounds seconds{};
    bool silent = false;
};

constexpr Bounds ball{8, 10};
constexpr Bounds icon{32, 40};

// Rows are positional: name, kind, width, height, seconds, silent. The parameterised suites take
// their cases from this table through of_kind and sprites, so a new row is tested without further
// code, while the tests that name a file directly are not touched by it.
const AssetCase all_assets[] = {
    {"no-texture.png", Kind::picture, {32, 32}, {32, 32}},
    {"player.png", Kind::picture, {44, 52}, {28, 36}},
    {"enemy1.png", Kind::picture, {36, 44}, {28, 44}},
    {"enemy2.png", Kind::picture, {36, 44}, {28, 44}},
    {"enemy3.png", Kind::picture, {40, 48}, {32, 48}},
    {"enemy4.png", Kind::picture, {24, 32}, {24, 32}},
    {"enemy5.png", Kind::picture, {60, 68}, {40, 68}},
    {"red_ball.png", Kind::picture, ball, ball},
    {"green-ball.png", Kind::picture, ball, ball},
    {"orange-ball.png", Kind::picture, ball, ball},
    {"yellow-ball.png", Kind::picture, ball, ball},
    {"bomb.png", Kind::picture, {14, 18}, {14, 18}},
    {"damage-up.png", Kind::picture, icon, icon},
    {"shield-regen.png", Kind::picture, icon, icon},
    {"shield-up.png", Kind::picture, icon, icon},
    {"fire-rate-up.png", Kind::picture, icon, icon},
    {"null-powerup.png", Kind::picture, icon, icon},
    {"silence.wav", Kind::sound, {}, {}, {0.01, 1.0}, true},
    {"scilence.wav", Kind::sound, {}, {}, {0.01, 1.0}, true},
    {"laser001.wav", Kind::sound, {}, {}, {0.1, 0.2}},
    {"explosion001.wav", Kind::sound, {}, {}, {0.5, 0.9}},
    {"explosion002.wav", Kind::sound, {}, {}, {0.5, 0.9}},
    {"bomb-launch.wav", Kind::sound, {}, {}, {0.1, 0.6}},
    {"bomb-explode.wav", Kind::sound, {}, {}, {0.3, 1.2}},
    {"item-pickup.wav", Kind::sound, {}, {}, {0.1, 0.6}},
    {"upgrade-finished.wav", Kind::sound, {}, {}, {0.2, 1.0}},
};

// Copies the matching rows in table order, so callers may trim the result without changing the
// table.
std::vector<AssetCase> of_kind(Kind kind) {
    std::vector<AssetCase> result;
    for (const AssetCase& c : all_assets)
        if (c.kind == kind) result.push_back(c);
    return result;
}

// Every picture but the checkerboard, which is opaque by design.
std::vector<AssetCase> sprites() {
    std::vector<AssetCase> result = of_kind(Kind::picture);
    // The name is wrapped in std::string because == between two char pointers would compare
    // addresses, not text.
    std::erase_if(result, [](const AssetCase& c) { return std::string(c.name) == "no-texture.png"; });
    return result;
}

// Starting from a std::string makes + join text; two string literals cannot be added.
std::string path_of(const std::string& name) { return std::string(KESTRIX_ASSET_DIR) + "/" + name; }

// GoogleTest accepts only letters, digits and underscores in a parameter's name, and the names in
// a suite must differ. "fire-rate-up.png" becomes "fire_rate_up_png", so two files of one kind
// that differ only in punctuation would clash.
std::string case_name(const testing::TestParamInfo<AssetCase>& info) {
    std::string name = info.param.name;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

// ---- pictures ---------------------------------------------------------------

struct Pixels {
    int width = 0, height = 0;
    std::vector<SDL_Color> colours;
    // Pixels are stored row by row: in a picture 32 wide, (3, 2) is index 2 * 32 + 3 = 67. There
    // is no bounds check here, so callers must stay inside the picture or ask solid instead.
    SDL_Color at(int x, int y) const { return colours[static_cast<std::size_t>(y * width + x)]; }
    // The bounds are tested before at is called, and a place outside the picture counts as
    // transparent. The outline test relies on that when it looks past the border.
    bool solid(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && at(x, y).a != 0; }
};

// Decodes as the game does (SDL2_image), then reads the pixels as RGBA bytes.
Pixels decode_png(const std::string& name) {
    // The unique_ptr frees the surface on every way out, including the early return below.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(path_of(name).c_str()),
                                                                    SDL_FreeSurface);
    if (!loaded) {
        ADD_FAILURE() << name << " does not decode: " << IMG_GetError();
        // The empty result is 0 by 0, so callers that loop over its pixels do nothing, and the
        // failure is already recorded.
        return {};
    }
    // RGBA32 means the bytes lie in memory as R, G, B, A on any machine, whatever its byte order.
    // The byte indexing below depends on that, and the file's own format may be quite different.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    Pixels pixels{rgba->w, rgba->h, {}};
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are pitch bytes apart, which can be more than 4 * w when rows are padded, so each
        // row's start is worked out from pitch.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            pixels.colours.push_back({row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]});
    }
    return pixels;
}

// The weights add up to 1, so the result runs from 0 for black to 255 for white. Pure red gives
// 0.299 * 255, about 76, which is already too light for the outline's limit of 60.
double luma(SDL_Color c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

// The spread between the strongest and weakest channel, as a share of the strongest: (200, 100,
// 50) gives 150 / 200 = 0.75, and any grey gives 0. Black is answered separately to avoid dividing
// by zero.
double saturation(SDL_Color c) {
    const int high = std::max({c.r, c.g, c.b});
    const int low = std::min({c.r, c.g, c.b});
    return high == 0 ? 0.0 : static_cast<double>(high - low) / high;
}

using ColourKey = std::tuple<int, int, int>;
// SDL_Color has no comparison operators; a tuple brings == for the checkerboard and < for
// std::set. Alpha is left out, so callers deal with transparency first.
ColourKey key(SDL_Color c) { return {c.r, c.g, c.b}; }

class GeneratedPicture : public testing::TestWithParam<AssetCase> {};

// A picture that failed to decode also fails here, because its size is 0 and no picture row allows
// 0.
TEST_P(GeneratedPicture, DecodesAtItsSize) {
    const Pixels pixels = decode_png(GetParam().name);
    EXPECT_TRUE(GetParam().width.holds(pixels.width)) << "width " << pixels.width;
    EXPECT_TRUE(GetParam().height.holds(pixels.height)) << "height " << pixels.height;
}

INSTANTIATE_TEST_SUITE_P(AllPictures, GeneratedPicture, testing::ValuesIn(of_kind(Kind::picture)), case_name);

class GeneratedSprite : public testing::TestWithParam<AssetCase> {};

TEST_P(GeneratedSprite, IsCrispOnATransparentBackgroundWithADarkOutline) {
    const Pixels pixels = decode_png(GetParam().name);
    // Ends the test after a failed decode, which would otherwise add misleading failures about
    // brightness.
    ASSERT_GT(pixels.width, 0);
    bool reads_on_black = false;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const SDL_Color c = pixels.at(x, y);
            // Alpha must be all or nothing. Smoothed or rescaled edges would leave values in
            // between, and the first one found ends the test.
            ASSERT_TRUE(c.a == 0 || c.a == 255) << "half-transparent pixel at " << x << "," << y;
            if (c.a == 0) continue;
            // An opaque pixel is on the edge if any of its four direct neighbours is transparent
            // or outside the picture; diagonal neighbours do not count. Pixels around an inner
            // hole are therefore edge pixels too.
            const bool on_edge = !pixels.solid(x - 1, y) || !pixels.solid(x + 1, y) ||
                                 !pixels.solid(x, y - 1) || !pixels.solid(x, y + 1);
            if (on_edge) {
                EXPECT_LT(luma(c), 60.0) << "light edge pixel at " << x << "," << y;
            }
            // One bright pixel is enough. Edge pixels must stay below 60, so in a passing sprite
            // the pixel above 100 lies inside the outline.
            reads_on_black = reads_on_black || luma(c) > 100.0;
        }
    }
    EXPECT_TRUE(reads_on_black) << "nothing inside the outline is bright enough to see on black";
    for (const auto& [x, y] : {std::pair{0, 0},
                               {pixels.width - 1, 0},
                               {0, pixels.height - 1},
                               {pixels.width - 1, pixels.height - 1}})
        EXPECT_FALSE(pixels.solid(x, y)) << "corner " << x << "," << y << " is not transparent";
}

INSTANTIATE_TEST_SUITE_P(AllSprites, GeneratedSprite, testing::ValuesIn(sprites()), case_name);

// Counts both colours over the whole square, then the colour changes along the top row and down
// the left column, since equal counts alone do not make a checkerboard.
TEST(GeneratedPictures, NoTextureIsAMagentaAndBlackCheckerboard) {
    const Pixels pixels = decode_png("no-texture.png");
    ASSERT_EQ(pixels.width, 32);
    int magenta = 0, black = 0, changes_along_top = 0, changes_down_left = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const SDL_Color c = pixels.at(x, y);
            ASSERT_EQ(c.a, 255);
            if (key(c) == ColourKey{255, 0, 255}) {
                ++magenta;
            } else if (key(c) == ColourKey{0, 0, 0}) {
                ++black;
            } else {
                ADD_FAILURE() << "colour other than magenta or black at " << x << "," << y;
            }
        }
    }
    for (int i = 1; i < 32; ++i) {
        // Each comparison adds 0 or 1. A picture split into a magenta half and a black half would
        // have equal counts but at most one change along either line; three changes need at least
        // four squares.
        changes_along_top += key(pixels.at(i, 0)) != key(pixels.at(i - 1, 0));
        changes_down_left += key(pixels.at(0, i)) != key(pixels.at(0, i - 1));
    }
    EXPECT_EQ(magenta, black);
    EXPECT_GE(changes_along_top, 3);
    EXPECT_GE(changes_down_left, 3);
}

TEST(GeneratedPictures, AllDrawFromOneSmallPalette) {
    // A handful of ramps shared by every picture; a stray gradient or a
    // scaled, blurred picture would bring in hundreds of colours.
    std::set<ColourKey> colours;
    // The set is shared by the whole loop, so the limit of 48 holds for all sprites together, not
    // for each one. The checkerboard is left out by sprites.
    for (const AssetCase& c : sprites()) {
        const Pixels pixels = decode_png(c.name);
        // Transparent pixels may carry any colour without it being seen, so they are not counted.
        for (const SDL_Color colour : pixels.colours)
            if (colour.a != 0) colours.insert(key(colour));
    }
    EXPECT_LE(colours.size(), 48u);
}

TEST(GeneratedPictures, TheInertPowerUpIsDullerThanEveryRealOne) {
    // Averages over opaque pixels only; otherwise a wide transparent margin would make a vivid
    // icon look dull.
    auto mean_saturation = [](const char* name) {
        const Pixels pixels = decode_png(name);
        double sum = 0;
        int count = 0;
        for (const SDL_Color c : pixels.colours)
            if (c.a != 0) sum += saturation(c), ++count;
        return count == 0 ? 0.0 : sum / count;
    };
    const double inert = mean_saturation("null-powerup.png");
    // The inert icon must be less than half as saturated as each real one: at a mean of 0.2, the
    // others must exceed 0.4.
    for (const char* name : {"damage-up.png", "shield-regen.png", "shield-up.png", "fire-rate-up.png"})
        EXPECT_LT(inert * 2, mean_saturation(name)) << name;
}

// ---- sounds -----------------------------------------------------------------

struct DecodedSound {
    SDL_AudioSpec spec{};
    std::vector<std::int16_t> samples;
    // One sample per tick is right for mono sound, which the format test requires: 4410 samples at
    // 44100 Hz last 0.1 s.
    double seconds() const { return static_cast<double>(samples.size()) / spec.freq; }
    int peak() const {
        int peak = 0;
        // Widened to int before std::abs because 32768, the size of the lowest sample, does not
        // fit in 16 bits.
        for (const std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    }
    // Sums squared samples scaled to the range -1 to 1 and divides by the rate, so the result
    // grows with both loudness and length. One second held at half of full scale gives 0.25.
    double energy() const {
        double sum = 0;
        for (const std::int16_t s : samples) sum += (s / 32768.0) * (s / 32768.0);
        return sum / spec.freq;
    }
};

// Decodes with SDL_LoadWAV, as the game's sound loading does.
DecodedSound decode_wav(const std::string& name) {
    DecodedSound wave;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path_of(name).c_str(), &wave.spec, &buffer, &length) == nullptr) {
        ADD_FAILURE() << name << " does not decode: " << SDL_GetError();
        return wave;
    }
    // The length is in bytes, two to a sample, and an odd last byte would be dropped.
    wave.samples.resize(length / 2);
    // Joins the low byte and the high byte by hand, so the result does not depend on the machine's
    // byte order: 0x34, 0x12 becomes 0x1234, and 0xFF, 0xFF becomes -1. This presumes the 16-bit
    // little-endian format that the first sound test checks.
    for (std::size_t i = 0; i < wave.samples.size(); ++i)
        wave.samples[i] = static_cast<std::int16_t>(buffer[2 * i] | (buffer[2 * i + 1] << 8));
    // SDL allocated the buffer, so SDL must free it; the samples have been copied out by now.
    SDL_FreeWAV(buffer);
    return wave;
}

class GeneratedSound : public testing::TestWithParam<AssetCase> {};

TEST_P(GeneratedSound, IsMono16BitAt44100HzOfItsLength) {
    const DecodedSound wave = decode_wav(GetParam().name);
    EXPECT_EQ(wave.spec.freq, 44100);
    EXPECT_EQ(wave.spec.format, AUDIO_S16LSB);
    EXPECT_EQ(wave.spec.channels, 1);
    EXPECT_TRUE(GetParam().seconds.holds(wave.seconds())) << wave.seconds() << " s";
}

TEST_P(GeneratedSound, IsUnclippedAndStartsAndEndsWithoutAClick) {
    const DecodedSound wave = decode_wav(GetParam().name);
    // Must stop the test here, as front and back are undefined on an empty vector.
    ASSERT_FALSE(wave.samples.empty());
    // Silent files leave early because the lower loudness limit below would reject them.
    if (GetParam().silent) {
        EXPECT_EQ(wave.peak(), 0);
        return;
    }
    // Full scale is 32767, so the peak must lie between roughly a quarter and 95 percent of it.
    EXPECT_LT(wave.peak(), 31000) << "no headroom below full scale";
    EXPECT_GT(wave.peak(), 8000) << "too quiet to hear";
    // A sound that begins or ends far from zero makes the speaker jump, heard as a click. 300 is
    // under one percent of full scale.
    EXPECT_LT(std::abs(wave.samples.front()), 300);
    EXPECT_LT(std::abs(wave.samples.back()), 300);
}

INSTANTIATE_TEST_SUITE_P(AllSounds, GeneratedSound, testing::ValuesIn(of_kind(Kind::sound)), case_name);

// The table gives both explosions the same range of 0.5 to 0.9 s, so only this direct comparison
// tells them apart.
TEST(GeneratedSounds, TheBigShipsExplosionIsHeavierThanTheOrdinaryOne) {
    const DecodedSound ordinary = decode_wav("explosion001.wav");
    const DecodedSound big = decode_wav("explosion002.wav");
    EXPECT_GT(big.seconds(), ordinary.seconds());
    EXPECT_GT(big.energy(), ordinary.energy());
}

}  // namespace
