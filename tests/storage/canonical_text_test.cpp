/*
 * Pins the exact text that canonical_text gives for entity templates. Small templates are built
 * with one or a few components, and the text is compared character by character, including the
 * order of the tokens and the digits of each number. Nested templates, such as a weapon's
 * projectile or the spawns of a death effect, are written in braces inside their owner's token.
 */
#include "storage/canonical_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct Case {
    const char* name;
    EntityTemplate t;
    std::string text;
};

// No sound is set, so the text has "-" in its place. The projectile is itself a template, which
// puts a whole text inside the weapon's token.
EntityTemplate weapon_template() {
    Weapon w;
    w.interval = 11.4f;
    w.projectile =
        std::make_shared<const EntityTemplate>(EntityTemplate().with(Body{}).with(Damage{10.5f}).build());
    return EntityTemplate().with(w).build();
}

// Two spawns, to show how a group is written: square brackets around it, braces around each member
// and nothing between them.
EntityTemplate death_template() {
    SpawnGroup spawns;
    spawns.push(EntityTemplate().with(Team{1}).build());
    spawns.push(EntityTemplate().with(CullLeft{}).with(CullRight{}).build());
    DeathEffect d;
    d.set_sound("bomb-explode.wav");
    d.spawns = std::make_shared<const SpawnGroup>(spawns);
    return EntityTemplate().with(d).build();
}

TEST(CanonicalText, OneTokenPerComponent) {
    // Only one factor is changed. 0.95 has no exact float, so nine digits show it as 0.949999988.
    Upgrade upgrade;
    upgrade.reload_factor = 0.95f;
    // The literal is rounded to the nearest float, hence 210.000015 in the text. The second
    // template is empty and must still appear, as {}.
    UpgradeBay bay{210.00002f,
                   350,
                   {EntityTemplate().with(Firing{}).build(), EntityTemplate()},
                   7,
                   sound_by_name("upgrade-finished.wav")};
    // Tokens come in a fixed order whatever the order of the with calls: the markers case adds its
    // components in the reverse of the order in which they are printed, and the tail case adds the
    // team last though it is printed first.
    const Case cases[] = {
        {"empty", EntityTemplate(), ""},
        {"sprite", EntityTemplate().with(Sprite{}).build(), "sprite=no-texture.png"},
        {"body", EntityTemplate().with(Body{1.5f, -2, 0.1f, 1e20f}).build(),
         "body=1.5,-2,0.100000001,1.00000002e+20"},
        {"markers",
         EntityTemplate()
             .with(HoldingFire{})
             .with(Firing{})
             .with(CullRight{})
             .with(CullLeft{})
             .with(PlayerControl{})
             .build(),
         "player cull_left cull_right firing holding_fire"},
        {"upgrade", EntityTemplate().with(upgrade).build(), "upgrade=1,0.949999988,1,1,silence.wav,0"},
        {"bay", EntityTemplate().with(bay).build(), "bay=210.000015,350,7,upgrade-finished.wav,[{firing}{}]"},
        {"weapon without sound", weapon_template(),
         "weapon=11.3999996,0.100000001,0,1,1,40,-,90,{body=0,0,0,0 damage=10.5}"},
        {"waves", EntityTemplate().with(VerticalWave{2, 3, 30}).with(HorizontalWave{0.5f, -1, 0}).build(),
         "vwave=2,3,30 hwave=0.5,-1,0"},
        {"death", death_template(), "death=bomb-explode.wav,[{team=1}{cull_left cull_right}]"},
        {"tail", EntityTemplate().with(Countdown{240}).with(StopAtX{900.5f}).with(Team{-2}).build(),
         "team=-2 stop_at_x=900.5 countdown=240"},
        {"numbers",
         EntityTemplate().with(CollisionRadius{4}).with(Damage{0}).with(Shield{30, -5, 0.1f}).build(),
         "radius=4 damage=0 shield=30,-5,0.100000001"},
    };
    for (const Case& c : cases) EXPECT_EQ(canonical_text(c.t), c.text) << c.name;
}

// Every number of a trace is written as printf's "%.9g" writes the float as
// a double; the native and the WebAssembly builds write them with different
// code, so the forms are pinned here: fixed and exponent notation on either
// side of their bounds, rounding to nine digits, signed zero, the smallest
// and largest floats, infinities and not-a-number.
TEST(CanonicalText, NumbersAreNineSignificantDigitsAsPrintfWritesThem) {
    // Exponent form starts below 1e-4 and at 1e9. The float nearest to 1e-4 lies just under that
    // bound, so it prints as 9.99999975e-05, while 100000 stays in fixed form. 16777217 is 2^24 +
    // 1, which a float can't hold, so it's already 16777216 before it is printed.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {2.5f, "2.5"},
        {0.3f, "0.300000012"},
        {0.001f, "0.00100000005"},
        {1e-4f, "9.99999975e-05"},
        {100000.0f, "100000"},
        {123456789.0f, "123456792"},
        {1e9f, "1e+09"},
        {16777217.0f, "16777216"},
        {std::numeric_limits<float>::max(), "3.40282347e+38"},
        {std::numeric_limits<float>::min(), "1.17549435e-38"},
        {std::numeric_limits<float>::denorm_min(), "1.40129846e-45"},
        {-7.0e-39f, "-7.00000011e-39"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
        {-std::numeric_limits<float>::quiet_NaN(), "-nan"},
    };
    // Damage serves as the carrier because its token holds a single number. The texts are
    // compared, not the values, since not-a-number never equals itself and -0 equals 0.
    for (const auto& c : cases) {
        EXPECT_EQ(canonical_text(EntityTemplate().with(Damage{c.value}).build()),
                  std::string("damage=") + c.text)
            << c.text;
    }
}

// No projectile is set here, and its place is still filled, with {}.
TEST(CanonicalText, WeaponWithSoundNamesIt) {
    Weapon w;
    w.set_sound("laser001.wav");
    const std::string text = canonical_text(EntityTemplate().with(w).build());
    EXPECT_EQ(text, "weapon=1,0.100000001,0,1,1,40,laser001.wav,90,{}");
}

}  // namespace
