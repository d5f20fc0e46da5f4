/*
 * Feeds the bomb builder scripted draws, so that its fragments' number, directions and speeds can
 * be worked out by hand. The draws are used in a fixed order: spread, fragment count, then one
 * speed per fragment. Both tests end with no draw left over.
 */
#include "level_gen/bomb_prefab.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "level_gen/scripted_rng.h"
#include "storage/canonical_text.h"

namespace {

// The bomb must hold a DeathEffect with a spawn group. The reference points into that group, so
// the bomb has to outlive it.
const std::vector<EntityTemplate>& fragments(const EntityTemplate& bomb) {
    return bomb.slot<DeathEffect>()->spawns->templates;
}

TEST(BombPrefab, BurstsIntoAFanAroundStraightLeft) {
    // Spread 240 and five fragments give -80, -40, 0, 40, 80 degrees.
    const float speeds[] = {100, 112.5f, 125, 137.5f, 150};
    // The second draw, 0, picks five fragments. The last five are speed draws: u = 0.25 gives 100
    // + 50 * 0.25 = 112.5, and 0x7FFFFF falls just short of 150, within the tolerance below.
    Isaac64 rng = scripted_rng(
        {draw_for_unit(0.25), 0, 0, draw_for_unit(0.25), draw_for_unit(0.5), draw_for_unit(0.75), 0x7FFFFF});
    const EntityTemplate bomb = bomb_prefab(rng);
    EXPECT_EQ(rng.remaining, 0u);
    ASSERT_EQ(fragments(bomb).size(), 5u);

    for (int k = 0; k < 5; ++k) {
        const double radians = (-80.0 + 40.0 * k) * std::numbers::pi / 180.0;
        const Body body = *fragments(bomb)[k].slot<Body>();
        EXPECT_EQ(body.x, 0.0f);
        EXPECT_EQ(body.y, 0.0f);
        EXPECT_NEAR(body.vx, -std::cos(radians) * speeds[k], 1e-3) << k;
        EXPECT_NEAR(body.vy, std::sin(radians) * speeds[k], 1e-3) << k;
    }
    // The middle one flies straight left; positive angles turn downward.
    EXPECT_EQ(*fragments(bomb)[2].slot<Body>(), (Body{0, 0, -125, 0}));
    EXPECT_GT(fragments(bomb)[4].slot<Body>()->vy, 140.0f);

    // The velocity was checked above, so it is zeroed here and the text compares the remaining
    // fields exactly.
    EntityTemplate fragment = fragments(bomb)[0];
    fragment.slot<Body>() = Body{};
    EXPECT_EQ(canonical_text(fragment),
              "sprite=yellow-ball.png body=0,0,0,0 radius=4 damage=3 cull_left cull_right team=1 "
              "countdown=10000");
    // An empty spawn group in the copy makes the death effect print as [], which keeps the
    // fragments out of the shell's text.
    EntityTemplate shell = bomb;
    shell.slot<DeathEffect>()->spawns = std::make_shared<const SpawnGroup>();
    EXPECT_EQ(canonical_text(shell), "sprite=bomb.png body=0,0,0,0 death=bomb-explode.wav,[] countdown=240");
}

TEST(BombPrefab, HoldsFiveToNineFragments) {
    // The count is 5 + draw mod 5: 4 gives 9, 5 wraps round to 5, and 0xFFFFFFFE leaves remainder
    // 4, so 9.
    const struct {
        std::uint64_t draw;
        std::size_t n;
    } cases[] = {{0, 5}, {4, 9}, {5, 5}, {0xFFFFFFFE, 9}};
    for (const auto& c : cases) {
        // A zero for the spread, the count draw, then n zeros for the speeds.
        std::vector<std::uint64_t> draws{0, c.draw};
        draws.resize(2 + c.n, 0);
        Isaac64 rng = scripted_rng(draws);
        EXPECT_EQ(fragments(bomb_prefab(rng)).size(), c.n) << c.draw;
        EXPECT_EQ(rng.remaining, 0u) << c.draw;
    }
}

}  // namespace
