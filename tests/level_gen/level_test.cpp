/*
 * Generates the whole level once for the suite and checks its timetable, wave contents, entry
 * positions, repeatability and asset loading. The tests reach the shared schedule through at(),
 * which takes a frame number, and wave_frame(), which turns a wave number into one. They only read
 * the schedule, so they can run in any order.
 */
#include "level_gen/level.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "assets/asset_cache.h"
#include "platform/headless.h"
#include "storage/canonical_text.h"

namespace {

// The template must hold a Sprite. The texture's file name serves as the kind of ship or power-up
// throughout these tests.
std::string sprite_of(const EntityTemplate& t) { return t.slot<Sprite>()->texture->file; }

bool is_power_up(const EntityTemplate& t) {
    static const std::set<std::string> power_ups = {"damage-up.png", "shield-regen.png", "shield-up.png",
                                                    "fire-rate-up.png"};
    return power_ups.contains(sprite_of(t));
}

// Waves count from 1 and start 240 frames apart: wave 1 is at frame 1, wave 2 at 241, wave 999 at
// 240 * 998 + 1 = 239521. Passing 0 would wrap, as the result is unsigned.
std::uint64_t wave_frame(int i) { return 240 * static_cast<std::uint64_t>(i - 1) + 1; }

class Level : public ::testing::Test {
protected:
    // gtest runs this once before the suite's first test, so the tests share one level instead of
    // generating 999 waves each.
    static void SetUpTestSuite() { level = new SpawnSchedule(generate_level()); }
    static void TearDownTestSuite() {
        delete level;
        level = nullptr;
    }

    // The templates of a frame's entry, which must hold exactly one group.
    static const std::vector<EntityTemplate>& at(std::uint64_t frame) {
        const auto& groups = level->entries().at(frame);
        EXPECT_EQ(groups.size(), 1u) << frame;
        return groups.front().templates;
    }

    static SpawnSchedule* level;
};
SpawnSchedule* Level::level = nullptr;

// The 1000 entries are the player at frame 0 and the 999 waves.
TEST_F(Level, HoldsThePlayerAndOneEntryPerWave) {
    EXPECT_EQ(level->size(), 1000u);
    ASSERT_EQ(at(0).size(), 1u);
    EXPECT_TRUE(at(0).front().holds<PlayerControl>());
    for (int i = 1; i <= 999; ++i) EXPECT_TRUE(level->entries().contains(wave_frame(i))) << i;
    EXPECT_EQ(wave_frame(999), 239521u);
    // These are the frames between wave 1 and wave 2, which must stay empty.
    for (std::uint64_t frame = 2; frame <= 240; ++frame) EXPECT_FALSE(level->entries().contains(frame));
}

// Eight templates are the usual six with two first-kind ships in front. The exact position of the
// first ship pins the random sequence: an extra or missing draw before it would move it.
TEST_F(Level, FirstWaveOpensWithTwoFirstKindShips) {
    const auto& wave = at(1);
    ASSERT_EQ(wave.size(), 8u);
    EXPECT_EQ(sprite_of(wave[0]), "enemy1.png");
    EXPECT_EQ(sprite_of(wave[1]), "enemy1.png");
    EXPECT_EQ(sprite_of(wave[2]), "enemy2.png");
    EXPECT_NEAR(wave[0].slot<Body>()->x, 1403.868, 1e-3);
    EXPECT_NEAR(wave[0].slot<Body>()->y, 444.629, 1e-3);
}

TEST_F(Level, LaterWavesHoldTheSameSixInOrder) {
    const std::vector<std::string> ships = {"enemy2.png", "enemy3.png", "enemy4.png", "enemy4.png",
                                            "enemy5.png"};
    for (int i = 3; i <= 999; ++i) {
        const auto& wave = at(wave_frame(i));
        // Stops the test on a wrong size, so that the indexing below stays in range.
        ASSERT_EQ(wave.size(), 6u) << "wave " << i;
        for (std::size_t k = 0; k < ships.size(); ++k) EXPECT_EQ(sprite_of(wave[k]), ships[k]) << i;
        EXPECT_TRUE(is_power_up(wave[5])) << i;
    }
    // The second wave may hold one template more than the usual six, which is why the loop above
    // starts at wave 3.
    const std::size_t second_wave = at(wave_frame(2)).size();
    EXPECT_TRUE(second_wave == 6 || second_wave == 7);
}

// Ships enter beyond the right edge in their kind's band; power-ups at x 1400.
TEST_F(Level, EveryTemplateEntersInItsBand) {
    // Lowest and highest y for each kind of ship; the x range is the same for them all and is
    // checked in the loop.
    const std::map<std::string, std::pair<float, float>> bands = {
        {"enemy1.png", {0, 700}},   {"enemy2.png", {0, 700}},   {"enemy3.png", {300, 400}},
        {"enemy4.png", {100, 600}}, {"enemy5.png", {100, 600}},
    };
    for (int i = 1; i <= 999; ++i) {
        for (const EntityTemplate& t : at(wave_frame(i))) {
            const Body body = *t.slot<Body>();
            if (is_power_up(t)) {
                EXPECT_EQ(body.x, 1400.0f);
                EXPECT_TRUE(body.y >= 0 && body.y <= 700) << i;
                // Power-ups have no row in bands, and at() throws for a missing key.
                continue;
            }
            const auto [low, high] = bands.at(sprite_of(t));
            EXPECT_TRUE(body.x >= 1400 && body.x <= 1500) << i << " " << sprite_of(t);
            EXPECT_TRUE(body.y >= low && body.y <= high) << i << " " << sprite_of(t);
        }
    }
}

// Compares by text because shots and spawn groups are held by pointer, and separately built ones
// differ in address even when their contents match. Equal sizes together with the lookup of each
// frame rule out extra entries on either side.
TEST_F(Level, TwoGenerationsAreIdentical) {
    const SpawnSchedule again = generate_level();
    ASSERT_EQ(again.size(), level->size());
    for (const auto& [frame, groups] : level->entries()) {
        // Looking at group 0 is enough, as a frame holds a single group.
        const auto& other = again.entries().at(frame);
        ASSERT_EQ(other.size(), groups.size());
        ASSERT_EQ(other[0].templates.size(), groups[0].templates.size()) << frame;
        for (std::size_t k = 0; k < groups[0].templates.size(); ++k) {
            EXPECT_EQ(canonical_text(other[0].templates[k]), canonical_text(groups[0].templates[k]));
        }
    }
}

// The count must still be 1 when the test above has already generated a second level in the same
// process, so repeated requests have to share the first load.
TEST_F(Level, LoadsEveryAssetOnce) {
    const char* files[] = {
        "no-texture.png",   "player.png",       "red_ball.png",     "enemy1.png",
        "enemy2.png",       "enemy3.png",       "enemy4.png",       "enemy5.png",
        "green-ball.png",   "orange-ball.png",  "yellow-ball.png",  "bomb.png",
        "damage-up.png",    "shield-regen.png", "shield-up.png",    "fire-rate-up.png",
        "null-powerup.png", "silence.wav",      "scilence.wav",     "upgrade-finished.wav",
        "laser001.wav",     "item-pickup.wav",  "explosion001.wav", "explosion002.wav",
        "bomb-explode.wav", "bomb-launch.wav",
    };
    for (const char* file : files) EXPECT_EQ(headless::load_count(file), 1) << file;
}

}  // namespace
