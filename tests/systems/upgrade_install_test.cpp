/*
 * Checks how upgrade_install_system works through the upgrades waiting in a ship's bay. While the
 * ship holds fire, progress grows by one per frame; on the 120th the oldest pending entry is
 * applied to the weapon or shield, removed and announced by a sound. The fixture runs the keyboard
 * system before the installation in each frame, so the key string decides whether HoldingFire is
 * present. Tests change components by copying them out, editing the copy and inserting it again.
 */
#include "systems/upgrade_install.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "input/held_keys.h"
#include "systems/keyboard_control.h"
#include "systems/sound_files.h"

namespace {

constexpr const char* done_file = "upgrade-finished.wav";

// Each of these builders sets one field and leaves the rest at defaults, which must be neutral for
// the effect table below to hold.
Upgrade fire_rate_up() {
    Upgrade u;
    u.reload_factor = 0.95f;
    return u;
}
Upgrade damage_up() {
    Upgrade u;
    u.damage_factor = 1.05f;
    return u;
}
Upgrade shield_up() {
    Upgrade u;
    u.shield_max_factor = 1.05f;
    return u;
}
Upgrade regen_up() {
    Upgrade u;
    u.shield_regen_factor = 1.05f;
    return u;
}
Upgrade more_shots() {
    Upgrade u;
    u.extra_projectiles = 2;
    return u;
}

// The bay stores pending upgrades as entity templates with an Upgrade in them, so an entry without
// one is possible as well.
EntityTemplate pending_of(Upgrade u) { return EntityTemplate().with(std::move(u)).build(); }

// A ship like the player's, driven by the keyboard system so that the space
// bar decides whether it holds fire.
struct Installer : testing::Test {
    World world;
    UpdateInput input;
    StartedSounds sounds;  // what the installations noted
    Entity ship = 0;
    // Tests keep this pointer to tell whether the weapon still shares the template it started with
    // or was given another.
    std::shared_ptr<const EntityTemplate> projectile =
        std::make_shared<const EntityTemplate>(EntityTemplate().with(Damage{10.0f}).build());

    void SetUp() override {
        ship = create_entity(world);
        world.insert(ship, PlayerControl{});
        world.insert(ship, Body{100, 375});
        world.insert(ship, UpgradeBay{350.0f, 350.0f, {}, 0, sound_by_name(done_file)});
        world.insert(ship, HoldingFire{});
        Weapon weapon;
        weapon.interval = 12.0f;
        weapon.projectile = projectile;
        world.insert(ship, weapon);
        world.insert(ship, Shield{}.set_current(30.0f).set_regen(6.0f));
    }

    // Appends in the order given, which is also the order of installation. The copy keeps progress
    // and speed, so collecting does not restart a running installation.
    void collect(std::initializer_list<Upgrade> upgrades) {
        UpgradeBay bay = *world.get<UpgradeBay>(ship);
        for (const Upgrade& u : upgrades) bay.pending.push_back(pending_of(u));
        world.insert(ship, bay);
    }

    // The keyboard system must run first. A press then stops progress in the same frame and a
    // release resumes it in the same frame; the other way round, the frame of the press would
    // still count.
    void frames(int n, std::string_view keys = "") {
        for (int i = 0; i < n; ++i) {
            hold(input, keys);
            keyboard_control_system(world, input);
            upgrade_install_system(world, sounds);
        }
    }

    UpgradeBay bay() const { return *world.get<UpgradeBay>(ship); }
    Weapon weapon() const { return *world.get<Weapon>(ship); }
    Shield shield() const { return *world.get<Shield>(ship); }
    long done_sounds() const {
        const std::vector<std::string> files = sound_files(sounds);
        return std::count(files.begin(), files.end(), done_file);
    }
};

TEST_F(Installer, InstallsOnThe120thFrameAndSettlesAtSixTenthsSpeed) {
    collect({fire_rate_up()});
    // One frame short of the limit nothing has been applied yet; the next frame applies the
    // factor, empties the bay, resets progress and notes the sound together.
    frames(119);
    EXPECT_EQ(bay().pending.size(), 1u);
    EXPECT_EQ(bay().progress, 119);
    EXPECT_EQ(weapon().interval, 12.0f);
    EXPECT_EQ(done_sounds(), 0);

    frames(1);
    EXPECT_TRUE(bay().pending.empty());
    EXPECT_EQ(bay().progress, 0);
    EXPECT_EQ(weapon().interval, 11.3999996f);
    EXPECT_EQ(bay().speed, 210.00002f);
    EXPECT_EQ(done_sounds(), 1);

    // The speed stays at 350 x 0.6 and does not return to 350 once the bay is empty.
    frames(200);
    EXPECT_EQ(bay().speed, 210.00002f) << "an empty bay leaves speed alone";
    EXPECT_EQ(done_sounds(), 1);
}

TEST_F(Installer, HoldingTheSpaceBarDelaysByExactlyTheFramesHeld) {
    collect({damage_up()});
    frames(60);
    frames(30, "F");
    // 60 frames are done and the 30 with the bar down add nothing, so 59 more reach 119 and one
    // last frame installs.
    EXPECT_EQ(bay().progress, 60) << "paused, not lost";
    frames(59);
    EXPECT_EQ(bay().pending.size(), 1u);
    frames(1);
    EXPECT_TRUE(bay().pending.empty());
}

TEST_F(Installer, AppliesThreeUpgradesOldestFirstAndSpeedsUpEachTime) {
    collect({fire_rate_up(), shield_up(), regen_up()});
    const float base = 350.0f;
    // The expected speeds are the base times 0.6 to the power of the entries still pending plus
    // one. Three pending give 0.6^4, about 45.4; after the installations follow about 75.6, 126
    // and 210. The power is taken in double and then narrowed, which matters because the results
    // are compared exactly.
    auto speed_for = [&](int power) {
        return base * static_cast<float>(std::pow(static_cast<double>(0.6f), power));
    };

    frames(1);
    EXPECT_EQ(bay().speed, speed_for(4));
    frames(119);
    EXPECT_EQ(weapon().interval, 11.3999996f);
    EXPECT_EQ(shield().max, 30.0f);
    EXPECT_EQ(bay().speed, speed_for(3));
    frames(120);
    EXPECT_EQ(shield().max, 31.499998f);
    EXPECT_EQ(shield().regen, 6.0f);
    EXPECT_EQ(bay().speed, speed_for(2));
    frames(120);
    EXPECT_EQ(shield().regen, 6.2999997f);
    EXPECT_EQ(bay().speed, speed_for(1));
    EXPECT_EQ(done_sounds(), 3);
}

// Factors multiply in single precision: 30 x 1.05 is 31.499998, 6 x 1.05 is 6.2999997.
struct EffectCase {
    const char* name;
    Upgrade upgrade;
    float interval;
    std::int32_t count;
    float damage;
    Shield shield;
};

// Installer already derives from testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class UpgradeEffects : public Installer, public testing::WithParamInterface<EffectCase> {};

TEST_P(UpgradeEffects, ChangeOnlyWhatTheirFactorsSay) {
    const EffectCase& c = GetParam();
    // The last call lowers current to 20 and leaves max at 30. With current below max, an upgrade
    // of max that also refilled the shield would be noticed.
    world.insert(ship, Shield{}.set_current(30.0f).set_regen(6.0f).set_current(20.0f));
    collect({c.upgrade});
    frames(120);
    EXPECT_EQ(weapon().interval, c.interval);
    EXPECT_EQ(weapon().count, c.count);
    EXPECT_EQ(weapon().projectile->slot<Damage>()->amount, c.damage);
    EXPECT_EQ(shield(), c.shield);
    EXPECT_EQ(bay().speed, 210.00002f);
    EXPECT_EQ(done_sounds(), 1);
}

// The shields list max, current and regen. Extra projectiles add to the count, 1 + 2 = 3, while
// the other kinds multiply. An Upgrade with nothing set changes neither weapon nor shield, yet
// still takes its 120 frames, slows the ship and plays the sound.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UpgradeEffects,
    testing::Values(EffectCase{"fire_rate", fire_rate_up(), 11.3999996f, 1, 10.0f, {30, 20, 6}},
                    EffectCase{"damage", damage_up(), 12.0f, 1, 10.5f, {30, 20, 6}},
                    EffectCase{
                        "shield_max_leaves_current", shield_up(), 12.0f, 1, 10.0f, {31.499998f, 20, 6}},
                    EffectCase{"regen", regen_up(), 12.0f, 1, 10.0f, {30, 20, 6.2999997f}},
                    EffectCase{"extra_projectiles", more_shots(), 12.0f, 3, 10.0f, {30, 20, 6}},
                    EffectCase{"null", Upgrade{}, 12.0f, 1, 10.0f, {30, 20, 6}}),
    [](const testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.name); });

TEST_F(Installer, DamageGoesIntoANewTemplateAndTheOldOneKeepsItsValue) {
    collect({damage_up()});
    frames(120);
    // Writing 10.5 into the shared template would also change projectiles already fired, so the
    // weapon must be pointed at a changed copy.
    EXPECT_NE(weapon().projectile, projectile);
    EXPECT_EQ(projectile->slot<Damage>()->amount, 10.0f) << "shots in flight share the old template";
    EXPECT_EQ(weapon().projectile->slot<Damage>()->amount, 10.5f);
}

TEST_F(Installer, AnEmptyBayResetsProgressWithoutTouchingSpeed) {
    UpgradeBay b = bay();
    b.progress = 57;
    b.speed = 123.0f;
    world.insert(ship, b);
    // A single frame is enough: leftover progress of 57 must not shorten the wait for the next
    // upgrade, and the speed must not be recomputed.
    frames(1);
    EXPECT_EQ(bay().progress, 0);
    EXPECT_EQ(bay().speed, 123.0f);
}

TEST_F(Installer, AShipNotHoldingFireIsLeftAlone) {
    collect({damage_up()});
    // The press takes HoldingFire away before the installation runs, so even this first frame
    // neither counts nor slows the ship.
    frames(1, "F");
    EXPECT_EQ(bay().progress, 0);
    EXPECT_EQ(bay().speed, 350.0f);
}

// Content never produces these; the installation uses what is there and
// still consumes the pending template.
TEST_F(Installer, MissingPiecesAreSkippedNotInvented) {
    UpgradeBay b = bay();
    b.pending.push_back(EntityTemplate().with(Team{1}).build());  // no Upgrade
    world.insert(ship, b);
    frames(120);
    EXPECT_TRUE(bay().pending.empty());
    EXPECT_EQ(weapon().projectile, projectile);
    EXPECT_EQ(shield(), (Shield{30, 30, 6}));

    world.remove<Weapon>(ship);
    collect({shield_up()});
    frames(120);
    EXPECT_EQ(shield().max, 31.499998f) << "the shield is upgraded without a weapon";
    EXPECT_FALSE(world.has<Weapon>(ship));

    world.remove<Shield>(ship);
    Weapon bare;
    bare.interval = 12.0f;
    world.insert(ship, bare);  // its projectile template carries no Damage
    // Kept to show that a damage upgrade without a Damage to scale leaves the very same template
    // in place and does not add one.
    const auto bare_projectile = bare.projectile;
    collect({damage_up(), fire_rate_up()});
    // Two entries at 120 frames each; the damage upgrade comes to nothing, but the one behind it
    // must still be reached.
    frames(240);
    EXPECT_EQ(weapon().projectile, bare_projectile);
    EXPECT_FALSE(weapon().projectile->holds<Damage>());
    EXPECT_EQ(weapon().interval, 11.3999996f) << "the weapon is upgraded without a shield";
    EXPECT_FALSE(world.has<Shield>(ship));
    // One sound for the entry without an Upgrade, one for the shield and two for the last pair: a
    // consumed entry is announced even if it had no effect.
    EXPECT_EQ(done_sounds(), 4);
}

}  // namespace
