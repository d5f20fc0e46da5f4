#include "replay/key_script.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>

#include "input/held_keys.h"

// The key-script fuzz target (fuzz/key_script_fuzz.cpp), linked in.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using InstructionKind = KeyInstruction::Kind;

TEST(KeyScript, ReadsGoodScripts) {
    const std::string text =
        "# a comment line\n"
        "\n"
        "   \t\n"
        "0 W\r\n"
        "10 WASDF   # every key\n"
        "10 -\n"
        "20 size 800 600\n"
        "20\tsize 16384 1\n"
        "4294967295 DS";  // the last update a run may hold; no final line feed
    const KeyScript script = read_key_script_text(text);
    ASSERT_FALSE(script.error) << script.error->message();
    ASSERT_EQ(script.instructions.size(), 6u);
    const std::vector<KeyInstruction> i(script.instructions.begin(), script.instructions.end());
    EXPECT_EQ(i[0].update, 0u);
    EXPECT_EQ(i[0].keys, held("W"));
    EXPECT_EQ(i[1].keys, held("WASDF"));
    EXPECT_EQ(i[2].kind, InstructionKind::keys);
    EXPECT_EQ(i[2].keys, KeySet{});
    EXPECT_EQ(i[3].kind, InstructionKind::size);
    EXPECT_EQ(i[3].update, 20u);
    EXPECT_EQ(i[3].width, 800);
    EXPECT_EQ(i[3].height, 600);
    EXPECT_EQ(i[4].width, 16384);
    EXPECT_EQ(i[5].update, 4294967295u);
    EXPECT_EQ(i[5].keys, held("SD"));
    EXPECT_FALSE(script.updates) << "a script without an end line has no length of its own";
}

TEST(KeyScript, TheEndLineStatesTheUpdatesAndEndsTheScript) {
    struct Case {
        const char* text;
        std::uint64_t updates;
        std::size_t instructions;
    };
    const Case cases[] = {
        {"0 end\n", 0, 0},
        {"0 W\n10 size 640 480\n600 end\n", 600, 2},
        {"0 W\n600 end   # the session's length\n\n# done\n", 600, 1},
        {"5 W\n5 end", 5, 1},
    };
    for (const Case& c : cases) {
        const KeyScript script = read_key_script_text(c.text);
        ASSERT_FALSE(script.error) << c.text << script.error->message();
        EXPECT_EQ(script.updates, c.updates) << c.text;
        EXPECT_EQ(script.instructions.size(), c.instructions) << c.text;
    }
}

// A recording the game could not finish (a full disk, a killed process)
// has no end line: it lasts up to its last instruction. The game and
// kestrix-sim both play script_updates updates.
TEST(KeyScript, UpdatesComeFromTheEndLineElseTheLastInstruction) {
    struct Case {
        const char* text;
        std::uint64_t updates;
    };
    const Case cases[] = {
        {"", 0},
        {"# nothing\n", 0},
        {"0 end\n", 0},
        {"0 W\n", 1},
        {"0 W\n5 -\n", 6},
        {"0 W\n1139 F\n", 1140},
        {"0 W\n5 -\n90 end\n", 90},
        {"0 W\n90 end\n", 90},
        {"7 size 640 480\n", 8},
        {"4294967295 W\n", 4294967296u},
        {"4294967296 end\n", 4294967296u},
    };
    for (const Case& c : cases) {
        const KeyScript script = read_key_script_text(c.text);
        ASSERT_FALSE(script.error) << c.text << script.error->message();
        EXPECT_EQ(script_updates(script), c.updates) << c.text;
    }
}

TEST(KeyScript, EmptyOrCommentOnlyScriptsHoldNothing) {
    for (const char* text : {"", "\n\n", "# nothing\n  # more", "\r\n"}) {
        const KeyScript script = read_key_script_text(text);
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
        // No session lasts 2^32 updates (over two years): a recording that
        // claims more is malformed, not a run without end.
        {"0 W\n4294967296 W", 2, "below 2^32"},
        {"4294967296 size 800 600", 1, "below 2^32"},
        {"0 -\n18446744073709551615 end", 2, "at most 2^32 updates"},
        {"9223372036854775808 W", 1, "below 2^32"},
        {"0 W\n18446744073709551615 W", 2, "below 2^32"},
        {"\xef\xbb\xbf"
         "0 W",
         1, "update"},               // a byte order mark
        {"0 W\n12", 2, "expected"},  // cut mid-line
        {"0 W\n1", 2, "expected"},
        {"5 W\n5 A\n3 -", 3, "must not decrease"},
        {"0 size 800", 1, "size line"},
        {"0 size 800 600 1", 1, "size line"},
        {"0 size 0 600", 1, "width"},
        // No window can be this large: its pixels alone would take gigabytes.
        {"0 size 16385 600", 1, "from 1 to 16384"},
        {"0 W\n5 size 100000 100000", 2, "width"},
        {"0 size 40000 40000", 1, "width"},
        {"0 size 65536 10", 1, "width"},
        {"0 size 800 16385", 1, "height"},
        {"0 size 800 -600", 1, "height"},
        {"0 size 800 99999999999999999999999", 1, "height"},
        {"0 SIZE 800 600", 1, "expected"},
        {"0 W\n10 end\n11 W\n", 3, "follow the end"},
        {"10 end\n10 end\n", 2, "follow the end"},
        {"10 end\n10 size 640 480\n", 2, "follow the end"},
        {"5 W\n4 end\n", 2, "must not decrease"},
        {"4 end 5\n", 1, "end line"},
        {"end\n", 1, "update"},
        {std::string("0 W\n1 W\0D\n", 10), 2, "\\x00"},
        {std::string(5000, '1') + " W", 1, "longer than"},
        {"0 -\n" + std::string(5000, ' ') + "\n1 W", 2, "longer than"},
    };
    for (const BadScript& c : cases) {
        const KeyScript script = read_key_script_text(c.text);
        ASSERT_TRUE(script.error) << c.text.substr(0, 40);
        EXPECT_EQ(script.error->line, c.line) << c.text.substr(0, 40);
        EXPECT_NE(script.error->what.find(c.mentions), std::string::npos)
            << c.text.substr(0, 40) << " -> " << script.error->what;
        EXPECT_EQ(script.error->message().rfind("input:" + std::to_string(c.line) + ": ", 0), 0u);
    }
}

TEST(KeyScript, SurvivesArbitraryBytes) {
    std::mt19937 random(12345);
    // Built in two steps: GCC 12 warns falsely about `std::string(...) + '\0'`
    // (-Warray-bounds) when this file shares its unity batch with some others.
    std::string alphabet("0123456789 WASDF-size#\n\r\t\xff", 27);
    alphabet.push_back('\0');
    for (int round = 0; round < 2000; ++round) {
        std::string text(random() % 200, ' ');
        for (char& c : text) {
            c = round % 2 == 0 ? alphabet[random() % alphabet.size()] : static_cast<char>(random());
        }
        // Each property the fuzz target holds (errors name a line of the
        // input, what was read reads back the same, ...) traps when broken.
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    }
}

TEST(KeyScriptPlayer, HoldsKeysAndSizesFromTheirUpdateOn) {
    const KeyScript script = read_key_script_text("1 W\n3 -\n3 size 640 480\n5 WF\n5 DF\n");
    ASSERT_FALSE(script.error);
    KeyScriptPlayer player(script.instructions);
    const InputSample expected[] = {
        {held(""), start_screen},            // update 0: before the first line
        {held("W"), start_screen},           // 1
        {held("W"), start_screen},           // 2
        {held(""), ScreenSize{640, 480}},    // 3: both lines of update 3
        {held(""), ScreenSize{640, 480}},    // 4
        {held("DF"), ScreenSize{640, 480}},  // 5: the later of two lines for one update
    };
    for (std::uint64_t u = 0; u < std::size(expected); ++u) EXPECT_EQ(player.sample(u), expected[u]) << u;
}

TEST(KeysWord, WritesTheLettersInScriptOrder) {
    EXPECT_EQ(keys_word(KeySet{}), "-");
    EXPECT_EQ(keys_word(held("FDSAW")), "WASDF");
    EXPECT_EQ(keys_word(held("SF")), "SF");
}

}  // namespace
