/*
 * Checks the compact list that holds a replay's instructions, and the player that reads from it.
 * Instructions are appended in order of update and must come back unchanged through front, back
 * and iteration, while close ones cost only two bytes each. The last test copies and moves a
 * player midway and expects both to go on from the same point.
 */
#include "replay/key_instructions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "input/held_keys.h"
#include "replay/key_script.h"

namespace {

KeyInstruction keys_at(std::uint64_t update, const char* keys) {
    KeyInstruction i;
    i.update = update;
    i.keys = held(keys);
    return i;
}

KeyInstruction size_at(std::uint64_t update, int width, int height) {
    KeyInstruction i;
    i.update = update;
    i.kind = KeyInstruction::Kind::size;
    i.width = width;
    i.height = height;
    return i;
}

// Compares all five fields, so those an instruction does not use, such as the width of a keys
// line, must come back at their defaults too.
bool same(const KeyInstruction& a, const KeyInstruction& b) {
    return a.update == b.update && a.kind == b.kind && a.keys == b.keys && a.width == b.width &&
           a.height == b.height;
}

// Every instruction comes back as it went in: distances of 0, of one byte
// and of many, the largest update, sizes at their limits, every key.
TEST(KeyInstructions, GiveBackWhatWasStored) {
    // The updates never decrease. The distances between neighbours include 0, 127, 1 and 16383
    // (16511 - 128), then leaps to 2^40 and to the largest update.
    const std::vector<KeyInstruction> stored = {
        keys_at(0, ""),
        size_at(0, 1, 1),
        keys_at(0, "WASDF"),
        keys_at(127, "W"),
        keys_at(128, "A"),
        size_at(16511, max_screen_dimension, max_screen_dimension),
        keys_at(1ull << 40, "SD"),
        size_at(UINT64_MAX - 1, 1300, 750),
        keys_at(UINT64_MAX - 1, "F"),
    };
    KeyInstructions list;
    for (const KeyInstruction& i : stored) list.push_back(i);
    ASSERT_EQ(list.size(), stored.size());
    EXPECT_TRUE(same(list.front(), stored.front()));
    EXPECT_TRUE(same(list.back(), stored.back()));
    const std::vector<KeyInstruction> read(list.begin(), list.end());
    ASSERT_EQ(read.size(), stored.size());
    for (std::size_t n = 0; n < read.size(); ++n) EXPECT_TRUE(same(read[n], stored[n])) << n;
}

TEST(KeyInstructions, AKeysLineCloseToTheOneBeforeTakesTwoBytes) {
    KeyInstructions list;
    // Each line lies 100 updates after the one before and changes the keys: 1000 lines at two
    // bytes make 2000.
    for (std::uint64_t u = 0; u < 1000; ++u) list.push_back(keys_at(u * 100, u % 2 == 0 ? "W" : "DF"));
    EXPECT_EQ(list.bytes(), 2000u);
}

// A replay is moved into the session, and may be copied, after it started.
TEST(KeyScriptPlayer, CarriesOnAfterACopyOrAMove) {
    const KeyScript script = read_key_script_text("0 W\n2 D\n4 size 640 480\n6 F\n");
    ASSERT_FALSE(script.error);
    KeyScriptPlayer first(script.instructions);
    EXPECT_EQ(first.sample(2).held, held("D"));
    KeyScriptPlayer copied = first;
    KeyScriptPlayer moved = std::move(first);
    // Both must still hold D from update 2, though neither was asked for it, and then take the
    // size line of update 4.
    for (KeyScriptPlayer* player : {&copied, &moved}) {
        EXPECT_EQ(player->sample(4), (InputSample{held("D"), ScreenSize{640, 480}}));
        EXPECT_EQ(player->sample(6).held, held("F"));
    }
}

}  // namespace
