/*
 * Holds the headless file probes to SDL's own verdict. The game's pictures and sounds are read,
 * damaged in a fixed set of ways and written to a scratch folder; SDL and the probe then open the
 * same file and must agree on whether it loads and on its size or sample format. No expected
 * results are listed, so a damaged file that SDL still accepts has to be accepted by the probe
 * too.
 */
#include "platform/headless/file_probe.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<char>;

// What SDL makes of the files, which the probes must answer alike.
std::optional<headless::PictureSize> sdl_picture_size(const std::string& path) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (surface == nullptr) return std::nullopt;
    const headless::PictureSize size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    return size;
}

std::optional<std::uint16_t> sdl_wav_format(const std::string& path) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &spec, &buffer, &length) == nullptr) return std::nullopt;
    // The samples are not needed, but SDL allocated them and they have to be given back to it.
    SDL_FreeWAV(buffer);
    return spec.format;
}

Bytes read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes{std::istreambuf_iterator<char>(in), {}};
}

// Shortens and does not lengthen. For a file smaller than the bytes to drop, b.size() - 12 wraps
// to a huge number, and the minimum then leaves the bytes as they are.
Bytes cut(Bytes b, std::size_t size) {
    b.resize(std::min(size, b.size()));
    return b;
}

// XOR with a nonzero value is sure to change the byte; a position past the end changes nothing.
// Offset 20 is where a PNG's height begins, and the format code of a wave whose "fmt " chunk comes
// first.
Bytes flipped(Bytes b, std::size_t at) {
    if (at < b.size()) b[at] = static_cast<char>(b[at] ^ 0x5a);
    return b;
}

// Ways a file of the game can arrive broken.
struct Damage {
    const char* what;
    // Gets the intact bytes and returns a new copy, so one kind of damage does not add to another.
    std::function<Bytes(const Bytes&)> apply;
};

// The undamaged file is among the cases, so the comparison also covers normal loading. Built once,
// on the first call, and shared by both tests.
const std::vector<Damage>& damages() {
    static const std::vector<Damage> list = {
        {"whole", [](const Bytes& b) { return b; }},
        {"empty", [](const Bytes&) { return Bytes{}; }},
        {"not a picture or sound",
         [](const Bytes&) { return Bytes{'n', 'o', 't', ' ', 'a', ' ', 'f', 'i', 'l', 'e'}; }},
        {"first 8 bytes", [](const Bytes& b) { return cut(b, 8); }},
        {"first 30 bytes", [](const Bytes& b) { return cut(b, 30); }},
        {"first 44 bytes", [](const Bytes& b) { return cut(b, 44); }},
        {"a third", [](const Bytes& b) { return cut(b, b.size() / 3); }},
        {"two thirds", [](const Bytes& b) { return cut(b, b.size() * 2 / 3); }},
        {"all but the last byte", [](const Bytes& b) { return cut(b, b.size() - 1); }},
        {"all but the last 12 bytes", [](const Bytes& b) { return cut(b, b.size() - 12); }},
        {"a header byte changed", [](const Bytes& b) { return flipped(b, 20); }},
        {"a byte in the middle changed", [](const Bytes& b) { return flipped(b, b.size() / 2); }},
    };
    return list;
}

class FileProbe : public testing::Test {
protected:
    std::string write(const std::string& name, const Bytes& bytes) const {
        const fs::path path = folder_ / name;
        // The stream is a temporary, closed at the end of the statement, so the whole file is
        // there when the probes open it. A repeated name replaces the earlier contents.
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    std::vector<fs::path> game_files(const std::string& extension) const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(KESTRIX_ASSET_DIR)) {
            if (entry.path().extension() == extension) files.push_back(entry.path());
        }
        return files;
    }

    // folder_ refers into scratch_, so scratch_ has to stay declared before it.
    const ScratchFolder scratch_{"file_probe"};
    const fs::path& folder_ = scratch_.path;
};

TEST_F(FileProbe, PicturesWholeOrBrokenLoadAsWithSdl) {
    const std::vector<fs::path> pictures = game_files(".png");
    // With no files found, the loop would compare nothing and the test would pass.
    ASSERT_FALSE(pictures.empty());
    for (const fs::path& picture : pictures) {
        const Bytes bytes = read_bytes(picture);
        for (const Damage& damage : damages()) {
            const std::string path = write(picture.filename().string(), damage.apply(bytes));
            const auto want = sdl_picture_size(path);
            const auto got = headless::png_size(path);
            SCOPED_TRACE(picture.filename().string() + ", " + damage.what);
            // Ends the test on disagreement, so got is not dereferenced below when it holds
            // nothing.
            ASSERT_EQ(got.has_value(), want.has_value());
            if (want) {
                EXPECT_EQ(got->width, want->width);
                EXPECT_EQ(got->height, want->height);
            }
        }
    }
    EXPECT_FALSE(headless::png_size((folder_ / "missing.png").string()));
}

TEST_F(FileProbe, SoundsWholeOrBrokenLoadAsWithSdl) {
    const std::vector<fs::path> sounds = game_files(".wav");
    ASSERT_FALSE(sounds.empty());
    for (const fs::path& sound : sounds) {
        const Bytes bytes = read_bytes(sound);
        for (const Damage& damage : damages()) {
            const std::string path = write(sound.filename().string(), damage.apply(bytes));
            SCOPED_TRACE(sound.filename().string() + ", " + damage.what);
            // Compares optionals: two empty ones are equal, so failing to load on both sides
            // counts as agreement.
            EXPECT_EQ(headless::wav_format(path), sdl_wav_format(path));
        }
    }
    EXPECT_FALSE(headless::wav_format((folder_ / "missing.wav").string()));
}

}  // namespace
