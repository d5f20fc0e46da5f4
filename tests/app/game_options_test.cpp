/*
 * Tests how the command line becomes GameOptions. Parsing gives back the options, an exit status
 * and an output text: an empty status means the game goes on to play, 0 that help or the version
 * was asked for, and 2 that the arguments were refused. The tests go from accepted options through
 * the optional file of --continue to the refusals, whose message must keep to one line.
 */
#include "app/game_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "help_text.h"

namespace {

// Takes the list by value so that the program's name can go in front, where argv has it. No null
// pointer follows the last argument, so the parser has to go by the count.
ParsedGameOptions parse(std::vector<const char*> args) {
    args.insert(args.begin(), "kestrix");
    return parse_game_options(static_cast<int>(args.size()), args.data());
}

TEST(GameOptions, NoArgumentsPlays) {
    const ParsedGameOptions parsed = parse({});
    EXPECT_FALSE(parsed.exit_status);
    EXPECT_FALSE(parsed.options.assets);
    EXPECT_FALSE(parsed.options.fullscreen);
}

TEST(GameOptions, AssetsAndFullscreen) {
    // A folder that exists, since --assets refuses one that does not.
    const std::string folder = testing::TempDir();
    const ParsedGameOptions parsed = parse({"--assets", folder.c_str(), "--fullscreen"});
    ASSERT_FALSE(parsed.exit_status) << parsed.output;
    EXPECT_EQ(parsed.options.assets, folder);
    EXPECT_TRUE(parsed.options.fullscreen);
    EXPECT_FALSE(parsed.options.frame_times);
}

TEST(GameOptions, FrameTimesFile) {
    const ParsedGameOptions parsed = parse({"--frame-times", "times.txt"});
    ASSERT_FALSE(parsed.exit_status) << parsed.output;
    EXPECT_EQ(parsed.options.frame_times, "times.txt");
    EXPECT_NE(parse({"--help"}).output.find("--frame-times"), std::string::npos);
}

TEST(GameOptions, RecordingReplayAndFinalState) {
    const ParsedGameOptions recorded = parse({"--record", "a.keys", "--final-state", "a.state"});
    ASSERT_FALSE(recorded.exit_status) << recorded.output;
    EXPECT_EQ(recorded.options.record, "a.keys");
    EXPECT_EQ(recorded.options.final_state, "a.state");
    EXPECT_FALSE(recorded.options.no_record);
    EXPECT_TRUE(parse({"--no-record"}).options.no_record);
    const ParsedGameOptions replayed = parse({"--replay", "a.keys", "--no-record"});
    ASSERT_FALSE(replayed.exit_status) << replayed.output;
    EXPECT_EQ(replayed.options.replay, "a.keys");
    EXPECT_FALSE(replayed.options.at);
    // Minutes and seconds become updates at 60 a second: 12:05 is 12 × 60 + 5 = 725 seconds, so
    // update 43500.
    EXPECT_EQ(parse({"--replay", "a.keys", "--at", "12:05"}).options.at, 725u * 60);
    // Without a colon the number is already a count of updates and is kept as it is.
    EXPECT_EQ(parse({"--replay", "a.keys", "--at", "4500"}).options.at, 4500u);
}

TEST(GameOptions, ContinueTakesAFileOrNone) {
    struct Case {
        std::vector<const char*> args;
        std::optional<std::string> file;
    };
    // The file is optional, so the parser has to look at what follows: a.keys is taken as the
    // file, while --fullscreen stays an option of its own.
    const Case cases[] = {
        {{"--continue"}, std::nullopt},
        {{"--continue", "a.keys"}, "a.keys"},
        {{"--continue", "--fullscreen"}, std::nullopt},
        {{"--continue", "a.keys", "--record", "b.keys"}, "a.keys"},
    };
    for (const Case& c : cases) {
        const ParsedGameOptions parsed = parse(c.args);
        ASSERT_FALSE(parsed.exit_status) << parsed.output;
        // A flag apart from the file, because an empty file name alone could mean either that the
        // newest recording is wanted or that --continue was not given.
        EXPECT_TRUE(parsed.options.continue_session);
        EXPECT_EQ(parsed.options.continued, c.file) << c.args.size();
        EXPECT_FALSE(parsed.options.replay);
    }
    EXPECT_FALSE(parse({}).options.continue_session);
    EXPECT_TRUE(parse({"--continue", "--fullscreen"}).options.fullscreen);
    EXPECT_NE(parse({"--help"}).output.find("--continue"), std::string::npos);
}

TEST(GameOptions, HelpAndVersionStopWithStatusZero) {
    const ParsedGameOptions help = parse({"--help"});
    // An empty status does not equal 0, so this also checks that one was set and the game does not
    // start.
    EXPECT_EQ(help.exit_status, 0);
    EXPECT_NE(help.output.find("--assets"), std::string::npos);
    EXPECT_NE(help.output.find("--fullscreen"), std::string::npos);
    expect_plain_help(help.output, {"--help", "--version", "--assets", "--fullscreen", "--frame-times",
                                    "--record", "--no-record", "--replay", "--at", "--continue",
                                    "--final-state", "--settings", "--print-settings"});
    for (const char* told : {"F1", "R starts the level again", "kestrix.log", "[hints] show = false"})
        EXPECT_NE(help.output.find(told), std::string::npos) << told;
    const ParsedGameOptions version = parse({"--version"});
    EXPECT_EQ(version.exit_status, 0);
    // The project's version as CMake has it, not as the code under test builds it.
    EXPECT_EQ(version.output, "kestrix " KESTRIX_PROJECT_VERSION);
}

TEST(GameOptions, BadArgumentsGiveOneLineAndStatusTwo) {
    // Besides unknown options and missing values, these hold pairs that exclude each other, such
    // as --replay with --record, and --at without a replay to apply to. The time 1:5 is refused
    // although 12:05 is accepted: the seconds need both digits.
    const std::vector<std::vector<const char*>> cases = {
        {"--bogus"},
        {"--assets", "/no/such/folder/for/kestrix"},
        {"--assets"},
        {"--fullscreen=maybe"},
        {"extra"},
        {"--record", "a.keys", "--no-record"},
        {"--replay", "a.keys", "--record", "b.keys"},
        {"--replay"},
        {"--continue", "a.keys", "--replay", "b.keys"},
        {"--continue", "a.keys", "b.keys"},
        {"--final-state"},
        {"--frame-times"},
        {"--at", "1:00"},
        {"--replay", "a.keys", "--at", "1:5"},
        {"--replay", "a.keys", "--at", "soon"},
        {"--replay", "a.keys", "--at"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0]);
        const ParsedGameOptions parsed = parse(args);
        EXPECT_EQ(parsed.exit_status, 2);
        // Not even a line break at the end: the output is the bare message.
        EXPECT_EQ(parsed.output.find('\n'), std::string::npos) << parsed.output;
        EXPECT_EQ(parsed.output.rfind("kestrix: ", 0), 0u) << parsed.output;
        EXPECT_NE(parsed.output.find("--help"), std::string::npos) << parsed.output;
    }
    // The message must repeat the folder it refused, so that a mistyped path can be seen.
    EXPECT_NE(parse({"--assets", "/no/such/folder/for/kestrix"}).output.find("/no/such/folder/for/kestrix"),
              std::string::npos);
}

}  // namespace
