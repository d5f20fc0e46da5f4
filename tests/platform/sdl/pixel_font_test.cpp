/*
 * Checks the built-in glyphs against the texts the game really produces, so that new wording with
 * a character the font lacks fails here. The texts come from the same functions and constants that
 * the counter, labels, replay bar, card and notices supply, and each character but the space is
 * looked up. The last tests cover the shapes: digits that differ, and cells laid out side by side.
 */
#include "platform/sdl/pixel_font.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "app/game_session.h"
#include "app/replay_steering.h"
#include "app/session_layer.h"
#include "platform/sdl/fps_counter.h"
#include "render/replay_bar.h"

namespace {

using sdl_backend::has_pixel_glyph;
using sdl_backend::pixel_glyph;
using sdl_backend::pixel_text_cells;

// Every character the counter can show has a glyph, so the counter never
// comes out blank without a font.
TEST(PixelFont, DrawsEveryCharacterOfTheCounter) {
    for (int value : {0, 7, 60, 99, 144, 1000}) {
        for (char c : sdl_backend::fps_text(value)) {
            if (c == ' ') continue;
            EXPECT_TRUE(has_pixel_glyph(c)) << "'" << c << "' of " << value;
        }
    }
    // The space has no glyph of its own, which is why the loops here skip it.
    EXPECT_FALSE(has_pixel_glyph(' '));
}

// The labels drawn in the middle of the frame come out whole too.
TEST(PixelFont, DrawsEveryCharacterOfTheLabels) {
    for (const char* label : {paused_label, replay_ended_label}) {
        for (const char* c = label; *c != '\0'; ++c) {
            if (*c == ' ') continue;
            EXPECT_TRUE(has_pixel_glyph(*c)) << "'" << *c << "' of " << label;
        }
    }
}

// And so does the replay's bar, at every speed and past an hour.
TEST(PixelFont, DrawsEveryCharacterOfTheReplayBar) {
    for (std::size_t speed = 0; speed < replay_speeds.size(); ++speed) {
        // Positions count 60 steps to the second: 3599 * 60 steps read 59:59, and 240000 are 4000
        // seconds, or 66:40. Minutes run on past 60 with no hours field.
        const std::string text = replay_bar_text(ReplayBarView{3599 * 60, 240000, speed_text(speed), false});
        for (char c : text) {
            if (c == ' ') continue;
            EXPECT_TRUE(has_pixel_glyph(c)) << "'" << c << "' of " << text;
        }
    }
    EXPECT_EQ(replay_bar_text(ReplayBarView{3599 * 60, 240000, "1/4x", false}), "59:59 / 66:40  1/4x");
}

// And so do the card of the controls and the notices, every letter drawn
// (lower case as capitals).
TEST(PixelFont, DrawsEveryCharacterOfTheCardAndTheNotices) {
    // Passing true asks for the pad's rows as well, so their button names are checked too.
    const ControlsCard card = controls_card(Settings{}, true);
    std::vector<std::string> texts{card_title, card_title_paused, "MUTED", "Game pad"};
    for (const std::vector<CardRow>* rows : {&card.keyboard, &card.pad}) {
        for (const CardRow& row : *rows) texts.insert(texts.end(), {row.what, row.keys});
    }
    texts.insert(texts.end(), card.rules.begin(), card.rules.end());
    for (const std::string& line : lost_notice_lines(1169, notice_keys(Settings{}))) texts.push_back(line);
    // Two notices, one with a log path under the home folder and one with no path, and with a
    // plural and a single count.
    texts.push_back(warnings_notice_text(2, "/home/p/.local/state/kestrix/kestrix.log", "/home/p"));
    texts.push_back(warnings_notice_text(1, "", "/home/p"));
    for (const std::string& text : texts) {
        for (char c : text) {
            if (c == ' ') continue;
            EXPECT_TRUE(has_pixel_glyph(c)) << "'" << c << "' of " << text;
        }
    }
    // Lower case borrows the capital's shape, except x, which has its own.
    EXPECT_EQ(pixel_glyph('w'), pixel_glyph('W'));
    EXPECT_NE(pixel_glyph('x'), pixel_glyph('X')) << "the replay bar's speed keeps its own x";
}

TEST(PixelFont, DigitsAreDistinct) {
    std::set<std::string> seen;
    for (char c = '0'; c <= '9'; ++c) {
        const auto rows = pixel_glyph(c);
        // The rows are packed into a string only to be compared; insert reports false when an
        // earlier digit had the same shape.
        EXPECT_TRUE(seen.insert(std::string(rows.begin(), rows.end())).second) << c;
    }
}

TEST(PixelFont, GlyphsSitSideBySideWithinTheirBoxes) {
    const auto cells = pixel_text_cells("1 1");
    const auto one = pixel_text_cells("1");
    // Without this an empty glyph would pass, since the loop below would have nothing to compare.
    ASSERT_FALSE(one.empty());
    EXPECT_EQ(cells.size(), 2 * one.size());
    for (std::size_t i = 0; i < one.size(); ++i) {
        // The second 1 starts two advances along, one for the first 1 and one for the space, each
        // a glyph's width plus a blank column. The space moves the pen but adds no cells.
        EXPECT_EQ(cells[one.size() + i].x, one[i].x + 2 * (sdl_backend::pixel_glyph_width + 1));
        EXPECT_EQ(cells[one.size() + i].y, one[i].y);
    }
    for (const auto& c : pixel_text_cells("60 FPS")) {
        EXPECT_GE(c.y, 0);
        EXPECT_LT(c.y, sdl_backend::pixel_glyph_height);
    }
}

}  // namespace
