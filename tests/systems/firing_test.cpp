/*
 * Checks how firing_system turns a ready, triggered weapon into projectiles, a noted sound and a
 * new cooldown. A test adjusts the weapon from test_weapon, puts it on the shooter of a fresh
 * Range, runs the system once and reads back the shots, the sounds and the weapon. Shots are found
 * again by the Countdown that their template carries, so the shooter itself must not have one.
 */
#include "systems/firing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "systems/sound_files.h"

namespace {

// A shooter at (100, 200) with a weapon whose shots carry a marker component,
// so that the test can tell projectiles from the shooter.
struct Range {
    World world;
    Entity shooter;
    StartedSounds sounds;  // what firing noted

    // With firing false the shooter gets no Firing marker, which stands for an untouched trigger.
    // Its velocity of 7, 8 would show up in a shot that inherited the shooter's motion.
    explicit Range(Weapon weapon, bool firing = true) {
        shooter = create_entity(world);
        world.insert(shooter, Body{100.0f, 200.0f, 7.0f, 8.0f});
        world.insert(shooter, std::move(weapon));
        if (firing) world.insert(shooter, Firing{});
    }
    // Returns the shots in the order select visits them. The volley test relies on this being the
    // fan order, from the lowest angle to the highest.
    std::vector<Entity> shots() const {
        std::vector<Entity> out;
        world.select<Countdown>().for_each([&](Entity e) { out.push_back(e); });
        return out;
    }
    Weapon weapon() const { return *world.get<Weapon>(shooter); }
};

Weapon test_weapon() {
    Weapon w;
    // This Body has to differ from the expected muzzle positions: a shot that kept it would sit at
    // -5, -5 and fail the checks.
    w.projectile = std::make_shared<const EntityTemplate>(
        EntityTemplate{}.with(Body{-5.0f, -5.0f, 1.0f, 1.0f}).with(Damage{3.0f}).with(Countdown{9}));
    w.projectile_speed = 300.0f;
    w.muzzle_offset = 40.0f;
    w.interval = 12.0f;
    w.set_sound("laser001.wav");
    return w;
}

TEST(FiringSystem, AVolleyStartsAtTheMuzzleAndFliesAlongTheFan) {
    Weapon w = test_weapon();
    w.count = 3;
    w.spread = 90.0f;
    // Scales the horizontal offset, so the shots start at x = 100 + 40 x 0.5 = 120.
    w.muzzle_factor = 0.5f;
    Range range(w);
    firing_system(range.world, range.sounds);

    const std::vector<Entity> shots = range.shots();
    ASSERT_EQ(shots.size(), 3u);
    // Three shots cut the 90 degree spread into four gaps of 22.5, so the outer shots stay inside
    // the edges at plus and minus 45. The first has a vy of about -114.8, the last the same
    // upwards in sign.
    const float expected_angles[] = {-22.5f, 0.0f, 22.5f};
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const Body body = *range.world.get<Body>(shots[i]);
        EXPECT_FLOAT_EQ(body.x, 120.0f);  // muzzle is horizontal only, whatever the angle
        EXPECT_FLOAT_EQ(body.y, 200.0f);
        const double radians = expected_angles[i] * 3.14159265358979 / 180.0;
        EXPECT_NEAR(body.vx, 300.0 * std::cos(radians), 1e-3);
        EXPECT_NEAR(body.vy, 300.0 * std::sin(radians), 1e-3);
        // Everything but the Body comes from the template.
        EXPECT_EQ(range.world.get<Damage>(shots[i])->amount, 3.0f);
        EXPECT_EQ(range.world.get<Countdown>(shots[i])->remaining, 9);
    }
    EXPECT_EQ(sound_files(range.sounds), (std::vector<std::string>{"laser001.wav"}));
    EXPECT_EQ(range.weapon().cooldown, 12);
    // The shooter itself is untouched.
    EXPECT_EQ(*range.world.get<Body>(range.shooter), (Body{100.0f, 200.0f, 7.0f, 8.0f}));
}

TEST(FiringSystem, NegativeSpeedAtZeroDegreesFliesLeft) {
    Weapon w = test_weapon();
    w.projectile_speed = -250.0f;
    // The offset needs its own minus sign, because the muzzle does not follow the sign of the
    // speed: 100 - 40 gives x = 60.
    w.muzzle_offset = -40.0f;
    Range range(w);
    firing_system(range.world, range.sounds);

    ASSERT_EQ(range.shots().size(), 1u);
    const Body body = *range.world.get<Body>(range.shots()[0]);
    EXPECT_FLOAT_EQ(body.x, 60.0f);
    EXPECT_FLOAT_EQ(body.vx, -250.0f);
    EXPECT_FLOAT_EQ(body.vy, 0.0f);
}

TEST(FiringSystem, CountZeroFiresNothingButSoundsAndResets) {
    Weapon w = test_weapon();
    w.count = 0;
    Range range(w);
    firing_system(range.world, range.sounds);

    EXPECT_TRUE(range.shots().empty());
    // The shooter took the one id handed out so far, so a counter of 1 shows that no shot was
    // created, not even one removed again.
    EXPECT_EQ(range.world.next_entity, 1);
    EXPECT_EQ(sound_files(range.sounds), (std::vector<std::string>{"laser001.wav"}));
    EXPECT_EQ(range.weapon().cooldown, 12);
}

TEST(FiringSystem, CooldownIsTheIntervalTruncatedTowardZero) {
    // 11.9 tells truncation from rounding, and -1.5 tells it from flooring, which would give -2.
    // 1e12 does not fit an std::int32_t, where a plain cast would be undefined behaviour, so the
    // largest value is expected.
    const std::pair<float, std::int32_t> cases[] = {
        {11.9f, 11}, {12.0f, 12}, {0.5f, 0}, {-1.5f, -1}, {1e12f, 2147483647}};
    for (const auto& [interval, expected] : cases) {
        Weapon w = test_weapon();
        w.interval = interval;
        Range range(w);
        firing_system(range.world, range.sounds);
        EXPECT_EQ(range.weapon().cooldown, expected) << interval;
    }
}

TEST(FiringSystem, HoldsFireWhileCoolingDownOrWithoutTriggerOrBody) {
    {
        Weapon w = test_weapon();
        w.cooldown = 1;
        Range range(w);
        firing_system(range.world, range.sounds);
        EXPECT_TRUE(range.shots().empty());
        EXPECT_TRUE(sound_files(range.sounds).empty());
        // firing_system does not count down; a weapon it passes over keeps its cooldown unchanged.
        EXPECT_EQ(range.weapon().cooldown, 1);
    }
    {
        Range range(test_weapon(), /*firing=*/false);
        firing_system(range.world, range.sounds);
        EXPECT_TRUE(range.shots().empty());
        EXPECT_TRUE(sound_files(range.sounds).empty());
    }
    {
        Range range(test_weapon());
        range.world.remove<Body>(range.shooter);  // nowhere to fire from
        firing_system(range.world, range.sounds);
        EXPECT_TRUE(range.shots().empty());
        EXPECT_TRUE(sound_files(range.sounds).empty());
        // A weapon that could not fire is not charged its interval of 12 and stays ready.
        EXPECT_EQ(range.weapon().cooldown, 0);
    }
    {
        Weapon w = test_weapon();
        w.cooldown = -4;  // at or below zero the weapon is ready
        Range range(w);
        firing_system(range.world, range.sounds);
        EXPECT_EQ(range.shots().size(), 1u);
    }
}

TEST(FiringSystem, AWeaponWithoutSoundFiresSilently) {
    Weapon w = test_weapon();
    w.sound.reset();
    Range range(w);
    firing_system(range.world, range.sounds);
    EXPECT_EQ(range.shots().size(), 1u);
    EXPECT_TRUE(sound_files(range.sounds).empty());
}

TEST(FiringSystem, ShotsSpawnedThisRunDoNotFireThemselves) {
    // A projectile that is itself an armed, firing shooter must wait for the next run.
    Weapon inner = test_weapon();
    Weapon outer = test_weapon();
    outer.projectile = std::make_shared<const EntityTemplate>(
        EntityTemplate{}.with(Body{}).with(inner).with(Firing{}).with(Countdown{1}));
    Range range(outer);
    firing_system(range.world, range.sounds);
    // The new projectile has a Body, a Firing marker and a weapon with cooldown 0, so it qualifies
    // as a shooter as soon as it exists. Had this run picked it up, there would be a second
    // Countdown entity and a second sound.
    EXPECT_EQ(range.shots().size(), 1u);
    EXPECT_EQ(sound_files(range.sounds).size(), 1u);
}

}  // namespace
