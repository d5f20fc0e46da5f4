/*
 * Feeds hand-built PNG and wave headers to the header readers and checks the size or length they
 * report, or that they report nothing. The builders append fields byte by byte and stop where the
 * header ends, with no pixels or samples behind it, so an answer can come from the header alone.
 * That allows claims of huge pictures and sounds without the data. Two of the game's real files
 * and the joining of asset paths are checked as well.
 */
#include "platform/file_headers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/asset_path.h"

namespace {

using HeaderBytes = std::vector<unsigned char>;

// Highest byte first, as PNG stores numbers: 13 becomes 0, 0, 0, 13. The cast keeps the low eight
// bits of the shifted value.
void put_be32(HeaderBytes& b, std::uint32_t v) {
    for (int shift : {24, 16, 8, 0}) b.push_back(static_cast<unsigned char>(v >> shift));
}
// Lowest byte first, as wave files store numbers: 16 becomes 16, 0, 0, 0.
void put_le32(HeaderBytes& b, std::uint32_t v) {
    for (int shift : {0, 8, 16, 24}) b.push_back(static_cast<unsigned char>(v >> shift));
}
void put_text(HeaderBytes& b, const char* text) {
    for (; *text != '\0'; ++text) b.push_back(static_cast<unsigned char>(*text));
}

// Gives 24 bytes: the signature, the chunk's length and name, then width at offset 16 and height
// at offset 20.
HeaderBytes png_head(std::uint32_t width, std::uint32_t height) {
    HeaderBytes b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    put_be32(b, 13);
    put_text(b, "IHDR");
    put_be32(b, width);
    put_be32(b, height);
    return b;
}

// A wave header: an optional chunk before "fmt ", then the data chunk's size.
HeaderBytes wave_head(std::uint32_t bytes_per_second, std::uint32_t data_size,
                      std::uint32_t extra_chunk = 0) {
    HeaderBytes b;
    put_text(b, "RIFF");
    // Unsigned arithmetic wraps here for a data size of 0xFFFFFFF0, giving 20; the length the
    // tests expect rests on the data chunk's size.
    put_le32(b, 36 + data_size);
    put_text(b, "WAVE");
    if (extra_chunk > 0) {
        put_text(b, "LIST");
        put_le32(b, extra_chunk);
        // Chunks are padded to an even length while the size field keeps the odd number: a size of
        // 7 is followed by 8 bytes.
        b.insert(b.end(), extra_chunk + (extra_chunk & 1u), 0);
    }
    put_text(b, "fmt ");
    put_le32(b, 16);
    for (unsigned char c : {1, 0, 2, 0}) b.push_back(c);  // PCM, two channels
    // Two channels of 16 bits take 4 bytes per sample frame, so 176400 bytes per second mean 44100
    // frames.
    put_le32(b, bytes_per_second / 4);                    // sample rate
    put_le32(b, bytes_per_second);
    for (unsigned char c : {4, 0, 16, 0}) b.push_back(c);
    put_text(b, "data");
    put_le32(b, data_size);
    return b;
}

TEST(FileHeaders, PngSizeFromItsHeader) {
    const auto size = png_size(png_head(60000, 60000));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 60000);
    EXPECT_EQ(size->height, 60000);
    const auto wide = png_size(png_head(0xFFFFFFFFu, 1));
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->width, 0xFFFFFFFFll);  // no wrap to a negative side
}

TEST(FileHeaders, NotAPngGivesNothing) {
    HeaderBytes cut = png_head(10, 10);
    cut.resize(20);
    HeaderBytes wrong_chunk = png_head(10, 10);
    wrong_chunk[12] = 'X';
    HeaderBytes not_png = png_head(10, 10);
    not_png[1] = 'J';
    for (const HeaderBytes& b : {HeaderBytes{}, cut, wrong_chunk, not_png}) EXPECT_FALSE(png_size(b));
}

TEST(FileHeaders, PictureLimitIsTheRendererCappedAt16384) {
    // A renderer limit of 0 yields the cap itself, not a limit of nothing.
    EXPECT_EQ(picture_side_limit(0), 16384);
    EXPECT_EQ(picture_side_limit(8192), 8192);
    EXPECT_EQ(picture_side_limit(32768), 16384);
}

TEST(FileHeaders, WaveSecondsFromItsHeader) {
    EXPECT_DOUBLE_EQ(*wave_seconds(wave_head(176400, 176400 * 2)), 2.0);
    EXPECT_DOUBLE_EQ(*wave_seconds(wave_head(176400, 0xFFFFFFF0u)), 0xFFFFFFF0u / 176400.0);
    // A chunk of odd size before the format is skipped with its padding byte.
    EXPECT_DOUBLE_EQ(*wave_seconds(wave_head(1000, 601000, 7)), 601.0);
}

TEST(FileHeaders, NotAWaveGivesNothing) {
    HeaderBytes cut = wave_head(176400, 100);
    // Of the last eight bytes, the name and size, just "da" is left.
    cut.resize(cut.size() - 6);  // the data chunk's header is cut
    // A rate of zero would otherwise be divided by.
    HeaderBytes no_rate = wave_head(0, 100);
    HeaderBytes riff_other = wave_head(176400, 100);
    riff_other[8] = 'A';
    for (const HeaderBytes& b : {HeaderBytes{}, cut, no_rate, riff_other, png_head(1, 1)})
        EXPECT_FALSE(wave_seconds(b));
}

// A file that cannot be opened comes back as no bytes, which the readers answer with nothing, so
// the assertions in the test below catch it.
HeaderBytes file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return HeaderBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The game's own files are read as what they are, and none is refused.
TEST(FileHeaders, GameFilesPass) {
    const auto ship = png_size(file_bytes(asset_path(KESTRIX_ASSET_DIR, "player.png")));
    ASSERT_TRUE(ship);
    EXPECT_LE(ship->width, picture_side_limit(0));
    const auto laser = wave_seconds(file_bytes(asset_path(KESTRIX_ASSET_DIR, "laser001.wav")));
    ASSERT_TRUE(laser);
    EXPECT_GT(*laser, 0.0);
    EXPECT_LT(*laser, static_cast<double>(max_sound_seconds));
}

TEST(AssetPath, RelativeNamesGoInsideTheFolder) {
    EXPECT_EQ(asset_path("", "player.png"), "player.png");
    EXPECT_EQ(asset_path("/usr/share/kestrix", "player.png"), "/usr/share/kestrix/player.png");
    EXPECT_EQ(asset_path("assets/", "player.png"), "assets/player.png");
    EXPECT_EQ(asset_path("/usr/share/kestrix", "/tmp/x.png"), "/tmp/x.png");
}

}  // namespace
