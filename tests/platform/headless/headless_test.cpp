/*
 * Checks the headless back end, which stands in for a window, keys and sound, by making the game's
 * platform calls and reading back what was recorded. Settings made through the headless namespace
 * show up in the ordinary queries, and drawing, loading and playing leave entries a test can
 * inspect. This state is shared by the whole process, so the tests put back what they change, by a
 * guard or by hand. The asset tests write small files of their own first.
 */
#include "platform/headless.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless/headless_guard.h"

namespace {

using Kind = headless::DrawCall::Kind;

TEST(HeadlessDrawing, RecordsTheCallsOfOneFrame) {
    BeginDrawing();
    DrawFPS(3, 3);
    DrawTexturePro(Texture2D{0, 8, 8, 1, 7}, {0, 0, 8, 8}, {1, 2, 8, 8}, {0, 0}, 0, WHITE);
    DrawTexturePro(Texture2D{5, 8, 4, 1, 7}, {0, 0, 8, 4}, {10, 20, 8, 4}, {0, 0}, 0, WHITE);
    DrawRectangle(1250, 80, 40, 50, Color{50, 50, 255, 255});
    DrawRectangleLines(1250, 80, 40, 100, Color{50, 50, 255, 255});

    const std::vector<headless::DrawCall>& calls = headless::draw_calls();
    // Five draw calls went in. The record is examined before the next BeginDrawing, which empties
    // it.
    ASSERT_EQ(calls.size(), 4u) << "the texture with id 0 draws nothing";
    EXPECT_EQ(calls[0].kind, Kind::fps);
    EXPECT_EQ(calls[0].dest.x, 3);
    EXPECT_EQ(calls[0].dest.y, 3);
    EXPECT_EQ(calls[0].color.g, LIME.g);
    EXPECT_EQ(calls[1].kind, Kind::texture);
    EXPECT_EQ(calls[1].texture.id, 5u);
    EXPECT_EQ(calls[1].dest.x, 10);
    EXPECT_EQ(calls[1].dest.y, 20);
    EXPECT_EQ(calls[2].kind, Kind::rectangle);
    EXPECT_EQ(calls[2].dest.height, 50);
    EXPECT_EQ(calls[3].kind, Kind::rectangle_lines);
    EXPECT_EQ(calls[3].dest.height, 100);

    BeginDrawing();
    EXPECT_TRUE(headless::draw_calls().empty()) << "each frame starts with an empty record";
}

TEST(HeadlessDrawing, RecordsNothingWhileRecordingIsOff) {
    const HeadlessGuard guard;
    BeginDrawing();
    // Switching off affects later calls and does not end the frame: once it is on again, the
    // outline is recorded without a new BeginDrawing, as the single entry.
    headless::set_draw_recording(false);
    DrawFPS(3, 3);
    DrawRectangle(1, 2, 3, 4, WHITE);
    headless::set_draw_recording(true);
    EXPECT_TRUE(headless::draw_calls().empty());
    DrawRectangleLines(1, 2, 3, 4, WHITE);
    EXPECT_EQ(headless::draw_calls().size(), 1u);
}

TEST(HeadlessWindow, ScreenSizeAndCloseAreWhatTheCallerSet) {
    const HeadlessGuard guard;
    InitWindow(1300, 750, "Kestrix");
    EXPECT_EQ(GetScreenWidth(), 1300);
    EXPECT_EQ(GetScreenHeight(), 750);
    // The size given to InitWindow holds until this call replaces it.
    headless::set_screen_size(1600, 900);
    EXPECT_EQ(GetScreenWidth(), 1600);
    EXPECT_EQ(GetScreenHeight(), 900);

    EXPECT_FALSE(WindowShouldClose());
    headless::request_close(true);
    EXPECT_TRUE(WindowShouldClose());
}

TEST(HeadlessKeys, SampleHoldsTheGameKeysAndTheScreenSet) {
    headless::set_screen_size(640, 480);
    headless::set_keys_down({KEY_D, KEY_SPACE, KEY_ESCAPE});
    // KEY_ESCAPE is held too but is not expected in the sample, which carries the game's keys.
    InputSample expected{KeySet{}, ScreenSize{640, 480}};
    expected.held.add(GameKey::d);
    expected.held.add(GameKey::space);
    EXPECT_EQ(read_input_sample(), expected);
    // The guard does not reset held keys, so the test releases them itself. The last check also
    // shows that a default InputSample means no keys and a 1300 x 750 screen.
    headless::set_keys_down({});
    headless::set_screen_size(1300, 750);
    EXPECT_EQ(read_input_sample(), InputSample{});
}

// Files written into a fresh folder: a 16-bit mono wave of a few samples and
// a 3 x 2 bitmap, so the test does not depend on the game's own assets.
class HeadlessAssets : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() / ("kestrix_headless_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        write(wave_, wave_bytes());
        write(bitmap_, bitmap_bytes());
        write(broken_, {'n', 'o', 't', ' ', 'a', ' ', 'f', 'i', 'l', 'e'});
        headless::clear_sounds();
    }
    void TearDown() override {
        headless::clear_sounds();
        std::filesystem::remove_all(folder_);
    }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    const std::string wave_ = "beep.wav";
    const std::string bitmap_ = "tile.bmp";
    const std::string broken_ = "broken.wav";

private:
    // Lowest byte first, as both formats want it: 1000 is 0x03E8 and becomes E8, 03. put32 builds
    // on this by sending the low half before the high one.
    static void put16(std::vector<char>& b, unsigned v) {
        b.push_back(char(v & 0xff));
        b.push_back(char(v >> 8));
    }
    static void put32(std::vector<char>& b, unsigned v) {
        put16(b, v & 0xffff);
        put16(b, v >> 16);
    }
    // Copies exactly four characters, without the terminator, so t must have at least four.
    static void tag(std::vector<char>& b, const char* t) { b.insert(b.end(), t, t + 4); }

    static std::vector<char> wave_bytes() {
        std::vector<char> b;
        const unsigned samples = 8;
        tag(b, "RIFF");
        // The RIFF size leaves out its own first 8 bytes: 8 samples of 2 bytes make 52, in a file
        // of 60.
        put32(b, 36 + samples * 2);
        tag(b, "WAVE");
        tag(b, "fmt ");
        put32(b, 16);
        put16(b, 1);  // PCM
        put16(b, 1);  // mono
        put32(b, 8000);
        put32(b, 16000);
        put16(b, 2);
        put16(b, 16);
        tag(b, "data");
        put32(b, samples * 2);
        for (unsigned i = 0; i < samples; ++i) put16(b, i * 1000);
        return b;
    }

    static std::vector<char> bitmap_bytes() {
        // 24-bit rows of 3 pixels, padded to 12 bytes.
        std::vector<char> b;
        // Three pixels of 3 bytes take 9, and bitmap rows are filled up to a multiple of 4, so 12
        // for each of the 2 rows. With 54 bytes of headers the file has 78.
        const unsigned pixels_size = 12 * 2;
        b.push_back('B');
        b.push_back('M');
        put32(b, 54 + pixels_size);
        put32(b, 0);
        put32(b, 54);
        put32(b, 40);
        put32(b, 3);  // width
        put32(b, 2);  // height
        put16(b, 1);
        put16(b, 24);
        put32(b, 0);
        put32(b, pixels_size);
        put32(b, 2835);
        put32(b, 2835);
        put32(b, 0);
        put32(b, 0);
        b.insert(b.end(), pixels_size, char(0x7f));
        return b;
    }

    void write(const std::string& name, const std::vector<char>& bytes) {
        // The temporary stream closes here, so the file is complete before a test loads it.
        std::ofstream(folder_ / name, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }

    std::filesystem::path folder_;
    const HeadlessGuard guard_;
};

TEST_F(HeadlessAssets, LoadedSoundsAreRecordedWhenPlayed) {
    const Sound beep = LoadSound(path(wave_).c_str());
    const Sound missing = LoadSound(path("missing.wav").c_str());
    const Sound broken = LoadSound(path(broken_).c_str());
    ASSERT_NE(beep.source, 0u);
    EXPECT_EQ(missing.source, 0u);
    EXPECT_EQ(broken.source, 0u);

    // Starts the record afresh after the loads, so what is checked below comes from the three
    // PlaySound calls.
    headless::clear_sounds();
    PlaySound(beep);
    PlaySound(missing);
    PlaySound(beep);
    const std::vector<std::string> expected{path(wave_), path(wave_)};
    EXPECT_EQ(headless::sounds_played(), expected) << "a sound that did not load plays nothing";
    EXPECT_EQ(headless::sound_file(beep), path(wave_));
    EXPECT_EQ(headless::sound_file(missing), "");
}

TEST_F(HeadlessAssets, TexturesKnowTheirSizeAndLoadsAreCounted) {
    // Loads are counted by path for the process, so the test checks the increase and not a fixed
    // total.
    const int before = headless::load_count(path(bitmap_));
    const Texture2D tile = LoadTexture(path(bitmap_).c_str());
    const Texture2D again = LoadTexture(path(bitmap_).c_str());
    EXPECT_NE(tile.id, 0u);
    EXPECT_NE(again.id, tile.id) << "every load is a texture of its own";
    EXPECT_EQ(tile.width, 3);
    EXPECT_EQ(tile.height, 2);
    EXPECT_EQ(headless::load_count(path(bitmap_)), before + 2);

    const Texture2D missing = LoadTexture(path("missing.png").c_str());
    EXPECT_EQ(missing.id, 0u);
    // A load that fails is counted like one that succeeds.
    EXPECT_EQ(headless::load_count(path("missing.png")), 1);
}

}  // namespace
