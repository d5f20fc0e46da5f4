// The soak's script generator must write scripts that kestrix-sim reads,
// covering the sizes the soak is meant to reach.

#include "key_script_generator.h"

#include <gtest/gtest.h>

#include "replay/key_script.h"

namespace {

TEST(SoakKeyScriptGenerator, WritesValidScriptsWithinTheirBounds) {
    // Several seeds, so that the bounds and the required sizes do not hold by the luck of one
    // script.
    for (std::uint64_t seed : {1u, 2u, 77u}) {
        SCOPED_TRACE(seed);
        const soak::GeneratorSettings settings{.seed = seed, .updates = 30000};
        const KeyScript script = read_key_script_text(soak::generate_key_script(settings));
        ASSERT_FALSE(script.error) << script.error->message();
        ASSERT_FALSE(script.instructions.empty());

        bool degenerate_size = false;
        bool large_size = false;
        std::uint64_t last_keys = 0;
        bool first_keys = true;
        for (const KeyInstruction& in : script.instructions) {
            // Updates count from 0, so the last usable one is updates - 1.
            EXPECT_LT(in.update, settings.updates);
            if (in.kind == KeyInstruction::Kind::size) {
                EXPECT_GE(in.width, 1);
                EXPECT_LE(in.width, 8000);
                EXPECT_GE(in.height, 1);
                EXPECT_LE(in.height, 8000);
                // Needs both sides tiny in the same instruction, whereas a large size needs only
                // one long side.
                degenerate_size |= in.width < 10 && in.height < 5;
                large_size |= in.width > 2000 || in.height > 2000;
                // Size lines skip the spacing check, so gaps are measured from one key line to the
                // next.
                continue;
            }
            if (!first_keys) {
                // The numbers are unsigned, so a step backwards would wrap round to a huge gap and
                // fail the limit of 90. After keys at update 10, the next may come from 11 to 100.
                EXPECT_GE(in.update - last_keys, 1u);
                EXPECT_LE(in.update - last_keys, 90u);
            }
            first_keys = false;
            last_keys = in.update;
        }
        // The script must open by setting the window size, so a run does not depend on the size it
        // starts with.
        EXPECT_EQ(script.instructions.front().update, 0u);
        EXPECT_EQ(script.instructions.front().kind, KeyInstruction::Kind::size);
        EXPECT_TRUE(degenerate_size);
        EXPECT_TRUE(large_size);
    }
}

// The first comparison shows that a soak can be repeated from its seed, the second that the seed
// really changes the script.
TEST(SoakKeyScriptGenerator, SameSeedSameScriptOtherSeedOtherScript) {
    const std::string one = soak::generate_key_script({.seed = 5, .updates = 2000});
    EXPECT_EQ(one, soak::generate_key_script({.seed = 5, .updates = 2000}));
    EXPECT_NE(one, soak::generate_key_script({.seed = 6, .updates = 2000}));
}

}  // namespace
