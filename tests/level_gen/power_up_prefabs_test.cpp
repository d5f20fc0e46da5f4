/*
 * Checks that a single draw selects the power-up, and that each kind has the right sprite and
 * multipliers.
 */
#include "level_gen/power_up_prefabs.h"

#include <gtest/gtest.h>

#include "level_gen/scripted_rng.h"
#include "storage/canonical_text.h"

namespace {

TEST(PowerUpPrefabs, RandomPowerUpPicksByIndexInBuildOrder) {
    // Draws 0 to 3 select the four kinds in turn. Each changes one of the four multipliers and
    // leaves the others at 1; the fire-rate one shrinks its factor to 0.95 while the rest grow
    // theirs to 1.05.
    const struct {
        std::uint64_t draw;
        std::string text;
    } cases[] = {
        {0,
         "sprite=fire-rate-up.png body=1400,250,-200,0 radius=20 cull_left "
         "upgrade=1,0.949999988,1,1,item-pickup.wav,0"},
        {1,
         "sprite=damage-up.png body=1400,250,-200,0 radius=20 cull_left "
         "upgrade=1,1,1.04999995,1,item-pickup.wav,0"},
        {2,
         "sprite=shield-up.png body=1400,250,-200,0 radius=20 cull_left "
         "upgrade=1,1,1,1.04999995,item-pickup.wav,0"},
        {3,
         "sprite=shield-regen.png body=1400,250,-200,0 radius=20 cull_left "
         "upgrade=1.04999995,1,1,1,item-pickup.wav,0"},
    };
    for (const auto& c : cases) {
        Isaac64 rng = scripted_rng({c.draw});
        EXPECT_EQ(canonical_text(random_power_up(1400.0f, 250.0f, rng)), c.text) << c.draw;
        // Nothing else, such as the position or speed, may use a draw.
        EXPECT_EQ(rng.remaining, 0u);
    }
}

}  // namespace
