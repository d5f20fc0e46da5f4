/*
 * Parses argument lists as kestrix-sim would receive them and checks the options, the output text
 * and the exit status. An empty exit status means the run should go ahead; a set one means the
 * program should stop with that status, 0 after help and 2 after a bad argument. The cases cover
 * the defaults, a line with many options at once, the help text and a list of refusals.
 */
#include "sim_options.h"

#include <gtest/gtest.h>

#include "help_text.h"

namespace {

// Puts the program's name in front, since argv[0] is never an option. The list is taken by value,
// so the caller's copy is unchanged.
sim::ParsedOptions parse(std::vector<const char*> args) {
    args.insert(args.begin(), "kestrix-sim");
    return sim::parse_sim_options(static_cast<int>(args.size()), args.data());
}

TEST(SimOptions, DefaultsAndEveryOption) {
    const sim::ParsedOptions defaults = parse({});
    EXPECT_FALSE(defaults.exit_status);
    EXPECT_EQ(defaults.options.frames, 240000u);
    EXPECT_EQ(defaults.options.trace, 0u);
    EXPECT_FALSE(defaults.options.frames_given);
    EXPECT_FALSE(defaults.options.input);
    EXPECT_FALSE(defaults.options.final_state);
    EXPECT_FALSE(defaults.options.schedule || defaults.options.timing || defaults.options.check);

    const sim::ParsedOptions all = parse({"--frames", "010", "--input", "keys.txt", "--trace", "5",
                                          "--timing", "--check", "--schedule", "--final-state", "last.txt"});
    ASSERT_FALSE(all.exit_status) << all.output;
    // Read as octal, "010" would be 8.
    EXPECT_EQ(all.options.frames, 10u) << "decimal, not octal";
    EXPECT_TRUE(all.options.frames_given);
    EXPECT_EQ(all.options.final_state, "last.txt");
    EXPECT_EQ(all.options.input, "keys.txt");
    EXPECT_EQ(all.options.trace, 5u);
    EXPECT_TRUE(all.options.timing && all.options.check && all.options.schedule);

    // Zero frames is a valid request, unlike a trace interval of zero, which is refused below.
    EXPECT_EQ(parse({"--frames", "0"}).options.frames, 0u);
}

TEST(SimOptions, HelpListsEachOptionOnceInPlainWords) {
    const sim::ParsedOptions help = parse({"--help"});
    // An empty optional does not equal 0, so this also proves that a status was set.
    EXPECT_EQ(help.exit_status, 0);
    expect_plain_help(help.output, {"--help", "--schedule", "--frames", "--input", "--trace", "--timing",
                                    "--check", "--timing-csv", "--final-state"});
    EXPECT_NE(help.output.find("Usage: kestrix-sim "), std::string::npos) << help.output;
}

TEST(SimOptions, BadArgumentsGiveOneLineAndStatus2) {
    const std::vector<std::vector<const char*>> bad = {
        {"--bogus"},         {"--frames", "x"},
        {"--frames", "-1"},  {"--frames", "0x10"},
        {"--frames", "1e3"}, {"--frames", "99999999999999999999"},
        {"--trace", "0"},    {"--trace", "-2"},
        {"--frames"},        {"stray"},
    };
    for (const auto& args : bad) {
        const sim::ParsedOptions parsed = parse(args);
        ASSERT_TRUE(parsed.exit_status) << args[0];
        EXPECT_EQ(*parsed.exit_status, 2) << args[0];
        // The output must not even end with a line feed, so whoever prints it has to add one.
        EXPECT_EQ(parsed.output.find('\n'), std::string::npos) << parsed.output;
        EXPECT_EQ(parsed.output.rfind("kestrix-sim: ", 0), 0u) << parsed.output;
    }
}

}  // namespace
