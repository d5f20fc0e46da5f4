/*
 * Feeds key scripts as text to the reader and checks the instructions or the error that come back,
 * then plays one script through KeyScriptPlayer against the headless platform. A script is a
 * series of lines, each an update number followed by keys, by a dash for no keys, or by a window
 * size. Reading yields instructions in script order, or an error with a line number and a reason.
 * The player applies them as updates go by, and the platform's key and size queries show the
 * effect.
 */
#include "key_script.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/headless.h"
#include "platform/platform.h"

namespace {

using sim::KeyInstruction;
using Kind = KeyInstruction::Kind;

TEST(KeyScript, ReadsGoodScripts) {
    const std::string text =
        "# a comment line\n"
        "\n"
        "   \t\n"
        "0 W\r\n"
        "10 WASDF   # every key\n"
        "10 -\n"
        "20 size 800 600\n"
        "20\tsize 100000 1\n"
        "18446744073709551615 DS";  // no final line feed
    const sim::KeyScript script = sim::read_key_script_text(text);
    ASSERT_FALSE(script.error) << script.error->message();
    // Nine lines go in; the comment, the empty line and the line of blanks yield nothing, which
    // leaves six.
    ASSERT_EQ(script.instructions.size(), 6u);
    const auto& i = script.instructions;
    EXPECT_EQ(i[0].update, 0u);
    EXPECT_EQ(i[0].keys, (std::vector<int>{KEY_W}));
    // Keys come back in the order they are written, and F stands for KEY_SPACE.
    EXPECT_EQ(i[1].keys, (std::vector<int>{KEY_W, KEY_A, KEY_S, KEY_D, KEY_SPACE}));
    EXPECT_EQ(i[2].kind, Kind::keys);
    EXPECT_TRUE(i[2].keys.empty());
    EXPECT_EQ(i[3].kind, Kind::size);
    EXPECT_EQ(i[3].update, 20u);
    EXPECT_EQ(i[3].width, 800);
    EXPECT_EQ(i[3].height, 600);
    // 100000 is the largest width accepted; the malformed cases below show 100001 refused.
    EXPECT_EQ(i[4].width, 100000);
    // The largest 64-bit number is still a valid update; one more is among the malformed cases.
    EXPECT_EQ(i[5].update, 18446744073709551615u);
    EXPECT_EQ(i[5].keys, (std::vector<int>{KEY_D, KEY_S}));
}

TEST(KeyScript, EmptyOrCommentOnlyScriptsHoldNothing) {
    for (const char* text : {"", "\n\n", "# nothing\n  # more", "\r\n"}) {
        const sim::KeyScript script = sim::read_key_script_text(text);
        EXPECT_FALSE(script.error) << text;
        EXPECT_TRUE(script.instructions.empty()) << text;
    }
}

struct BadScript {
    std::string text;
    std::size_t line;
    std::string mentions;
};

TEST(KeyScript, ReportsTheFirstMalformedLineByNumber) {
    // The case with a zero byte passes its length, 10, because a plain literal would be cut off at
    // that byte.
    const BadScript cases[] = {
        {"0 W\n# fine\n1 X\n", 3, "unknown key"},
        {"0 w", 1, "unknown key"},
        {"0 WW", 1, "twice"},
        {"0 W-", 1, "unknown key"},
        {"0", 1, "expected"},
        {"0 W A", 1, "expected"},
        {"W 0", 1, "update"},
        {"-1 W", 1, "update"},
        {"+1 W", 1, "update"},
        {"1e3 W", 1, "update"},
        {"18446744073709551616 W", 1, "update"},
        {"5 W\n5 A\n3 -", 3, "must not decrease"},
        {"0 size 800", 1, "size line"},
        {"0 size 800 600 1", 1, "size line"},
        {"0 size 0 600", 1, "width"},
        {"0 size 100001 600", 1, "width"},
        {"0 size 800 -600", 1, "height"},
        {"0 size 800 99999999999999999999999", 1, "height"},
        {"0 SIZE 800 600", 1, "expected"},
        {std::string("0 W\n1 W\0D\n", 10), 2, "\\x00"},
        {std::string(5000, '1') + " W", 1, "longer than"},
        {"0 -\n" + std::string(5000, ' ') + "\n1 W", 2, "longer than"},
    };
    for (const BadScript& c : cases) {
        const sim::KeyScript script = sim::read_key_script_text(c.text);
        // Only the first 40 characters are printed, as some cases hold thousands.
        ASSERT_TRUE(script.error) << c.text.substr(0, 40);
        EXPECT_EQ(script.error->line, c.line) << c.text.substr(0, 40);
        EXPECT_NE(script.error->what.find(c.mentions), std::string::npos)
            << c.text.substr(0, 40) << " -> " << script.error->what;
        // rfind with start 0 can match only at the beginning, so this tests for a prefix such as
        // "input:3: ".
        EXPECT_EQ(script.error->message().rfind("input:" + std::to_string(c.line) + ": ", 0), 0u);
    }
}

TEST(KeyScript, SurvivesArbitraryBytes) {
    // The fixed seed makes every run try the same texts, so a failure can be repeated.
    std::mt19937 random(12345);
    const std::string alphabet = std::string("0123456789 WASDF-size#\n\r\t\xff", 27) + '\0';
    for (int round = 0; round < 2000; ++round) {
        std::string text(random() % 200, ' ');
        for (char& c : text) {
            // Even rounds draw from characters that scripts use, to get past the first checks more
            // often; odd rounds use any byte at all.
            c = round % 2 == 0 ? alphabet[random() % alphabet.size()] : static_cast<char>(random());
        }
        const sim::KeyScript script = sim::read_key_script_text(text);
        // Either outcome is fine for random text, but an error must still point at a real line.
        if (script.error) {
            EXPECT_GE(script.error->line, 1u);
        }
    }
}

struct KeyState {
    bool down, pressed, released;
};

TEST(KeyScriptPlayer, HoldsKeysFromTheirUpdateOnWithOneUpdateEdges) {
    const sim::KeyScript script = sim::read_key_script_text("1 W\n3 -\n3 size 640 480\n");
    ASSERT_FALSE(script.error);
    // Screen size and held keys belong to the headless platform, not to the player, so they are
    // set to a known state here, and the size is put back at the end for later tests.
    headless::set_screen_size(1300, 750);
    headless::set_keys_down({});
    sim::KeyScriptPlayer player(script.instructions);

    const KeyState expected[] = {
        {false, false, false},  // update 0: nothing held yet
        {true, true, false},    // 1: W goes down
        {true, false, false},   // 2: still held, no new edge
        {false, false, true},   // 3: released
        {false, false, false},  // 4
    };
    for (std::uint64_t u = 0; u < std::size(expected); ++u) {
        // The player must act before the queries of the same update. Pressed and released are true
        // only in the update where the key changes.
        player.before_update(u);
        SCOPED_TRACE(u);
        EXPECT_EQ(IsKeyDown(KEY_W), expected[u].down);
        EXPECT_EQ(IsKeyPressed(KEY_W), expected[u].pressed);
        EXPECT_EQ(IsKeyReleased(KEY_W), expected[u].released);
        // Update 3 has two instructions, and both take effect in it: W is released and the width
        // becomes 640.
        EXPECT_EQ(GetScreenWidth(), u < 3 ? 1300 : 640);
    }
    headless::set_screen_size(1300, 750);
}

}  // namespace
