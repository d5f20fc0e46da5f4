/*
 * Checks the systems that change a Body each frame: two waves that sway one axis, a rule that
 * halts horizontal travel at a line, and the step that adds velocity to position. The systems
 * share no state but the components in World, and the waves also take a WaveSamples that a test
 * keeps across its updates. Each wave counts its own frames in its component. The stop rule edits
 * velocity, so its place before motion_system in a frame decides where an entity comes to rest.
 */
#include "systems/motion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "float_values.h"
#include "systems/rates.h"

namespace {

// The comma fold inserts the components one by one, from left to right, so one call can build an
// entity with whichever mix a test needs.
template <class... Components>
Entity add(World& world, Components... components) {
    const Entity e = create_entity(world);
    (world.insert(e, components), ...);
    return e;
}

// 30 * sin(3.14 / 60): the first two frames of a wave with frequency 1 and amplitude 30.
constexpr float first_swing = 1.5692836f;

TEST(VerticalWave, FirstTwoFramesEachMoveDownByTheFirstSample) {
    World world;
    WaveSamples samples;
    const Entity e = add(world, Body{100, 200}, VerticalWave{1.0f, 0, 30.0f});
    vertical_wave_system(world, samples);
    // Positive y points down the screen. The position is moved by a difference between samples,
    // not set to a sample, so the wave rides on whatever y the body has.
    EXPECT_NEAR(world.get<Body>(e)->y, 200.0f + first_swing, 1e-4);
    vertical_wave_system(world, samples);
    EXPECT_NEAR(world.get<Body>(e)->y, 200.0f + 2 * first_swing, 1e-4);
    EXPECT_EQ(world.get<Body>(e)->x, 100.0f);
    EXPECT_EQ(world.get<VerticalWave>(e)->frame, 2);
}

// The wave's period with the constant 3.14 is about 120.06 frames, so the
// offset comes back near (not exactly onto) the start and the peaks repeat
// 120 frames apart.
TEST(VerticalWave, PeaksAfter31FramesReturnsAfter62AndRepeatsEvery120) {
    World world;
    WaveSamples samples;
    const Entity e = add(world, Body{0, 0}, VerticalWave{1.0f, 0, 30.0f});
    // The leading 0 stands for the state before the first update, so an index equals the number of
    // updates done.
    std::vector<float> y(1, 0.0f);  // y[n]: offset after n updates
    for (int n = 1; n <= 240; ++n) {
        vertical_wave_system(world, samples);
        y.push_back(world.get<Body>(e)->y);
    }
    // Both ends are included, hence the + 1, and the result is an index into y, not an offset from
    // `from`.
    auto peak_in = [&](int from, int to) {
        return static_cast<int>(std::max_element(y.begin() + from, y.begin() + to + 1) - y.begin());
    };
    EXPECT_EQ(peak_in(1, 120), 31);
    // The expected numbers fit an offset of 30 x sin(3.14 x (n - 1) / 60) + 1.57 after n updates,
    // the extra 1.57 coming from the first sample being applied twice. At n = 31 that is 30 + 1.57
    // = 31.57; at n = 61 it is still about 1.62, and at n = 62 about 0.05.
    EXPECT_NEAR(y[31], 31.57f, 0.01f);
    EXPECT_NEAR(y[62], 0.0f, 0.05f);
    EXPECT_GT(std::abs(y[61]), 1.0f) << "one update short of the return";
    EXPECT_EQ(peak_in(121, 240), 151);
}

TEST(HorizontalWave, SwaysXOnlyAndAZeroAmplitudeStillCounts) {
    World world;
    WaveSamples samples;
    const Entity swaying = add(world, Body{100, 200}, HorizontalWave{1.0f, 0, 30.0f});
    const Entity flat = add(world, Body{100, 200}, HorizontalWave{2.0f, 0, 0.0f});
    horizontal_wave_system(world, samples);
    EXPECT_NEAR(world.get<Body>(swaying)->x, 100.0f + first_swing, 1e-4);
    EXPECT_EQ(world.get<Body>(swaying)->y, 200.0f);
    for (int i = 0; i < 10; ++i) horizontal_wave_system(world, samples);
    EXPECT_EQ(*world.get<Body>(flat), (Body{100, 200}));
    // One update before the loop and ten in it make 11: a wave that moves nothing must still
    // advance its frame.
    EXPECT_EQ(world.get<HorizontalWave>(flat)->frame, 11);
}

TEST(Waves, EachSystemMovesOnlyItsOwnAxisAndWave) {
    World world;
    WaveSamples samples;
    const Entity e = add(world, Body{100, 200}, VerticalWave{1.0f, 0, 30.0f});
    horizontal_wave_system(world, samples);
    EXPECT_EQ(*world.get<Body>(e), (Body{100, 200}));
    EXPECT_EQ(world.get<VerticalWave>(e)->frame, 0);
}

// stops is the expected outcome for a body at x whose line is at stop.
struct StopCase {
    const char* name;
    float x;
    float stop;
    bool stops;
};

class StopAtXRule : public testing::TestWithParam<StopCase> {};

TEST_P(StopAtXRule, StopsUnlessTheLineIsStrictlyLeft) {
    const StopCase& c = GetParam();
    World world;
    const Entity e = add(world, Body{c.x, 300, -200, 15}, StopAtX{c.stop});
    stop_at_x_system(world);
    const Body body = *world.get<Body>(e);
    EXPECT_EQ(body.vx, c.stops ? 0.0f : -200.0f);
    EXPECT_EQ(body.vy, 15.0f) << "vertical travel goes on";
    // The component goes away together with the velocity, so a later frame has no line left to
    // test for this entity.
    EXPECT_EQ(world.has<StopAtX>(e), !c.stops);
}

// Travel goes on only if stop < x holds, as in 900 < 901. A comparison with NaN is false, so a NaN
// on either side counts as having arrived.
INSTANTIATE_TEST_SUITE_P(Lines, StopAtXRule,
                         testing::Values(StopCase{"exactly_on_the_line", 900, 900, true},
                                         StopCase{"past_the_line", 850, 900, true},
                                         StopCase{"right_of_the_line", 901, 900, false},
                                         StopCase{"NaN_position", quiet_nan, 900, true},
                                         StopCase{"NaN_line", 901, quiet_nan, true}),
                         [](const testing::TestParamInfo<StopCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(StopAtX, OvershootsByOneFrameThenHolds) {
    World world;
    const Entity on_line = add(world, Body{900, 0, -200, 0}, StopAtX{900});
    const Entity right_of = add(world, Body{901, 0, -200, 0}, StopAtX{900});
    // The rule looks at the position before the move. From 901 the entity is still right of the
    // line, so it moves 3.33 to about 897.67 and is halted there in the next frame; it is not
    // pulled back to 900.
    auto frame = [&] {
        stop_at_x_system(world);
        motion_system(world);
    };
    frame();
    EXPECT_EQ(world.get<Body>(on_line)->x, 900.0f);
    EXPECT_EQ(world.get<Body>(right_of)->x, 901.0f - 3.3333335f);
    frame();
    frame();
    EXPECT_EQ(world.get<Body>(right_of)->x, 901.0f - 3.3333335f);
    EXPECT_FALSE(world.has<StopAtX>(right_of));
}

TEST(Motion, AddsVelocityTimesTheFrameTime) {
    World world;
    const Entity e = add(world, Body{10, 20, 60, -200});
    motion_system(world);
    EXPECT_EQ(*world.get<Body>(e), (Body{11, 20.0f - 3.3333335f, 60, -200}))
        << "60 x 0.016666668 rounds to exactly 1 in single precision";
    // With the step above this makes 60 frames, one second at 60 px per second: 10 + 60 = 70, with
    // no rounding drift.
    for (int i = 0; i < 59; ++i) motion_system(world);
    EXPECT_EQ(world.get<Body>(e)->x, 70.0f);
}

// x and y are stepped together: each must still get the bits of its own
// single-precision multiply and add, whatever the values, and every body of
// runs split by an entity without one must move.
TEST(Motion, EachAxisGetsTheBitsOfItsOwnStep) {
    // Covers ordinary values, signed zeros with a subnormal, very large and very small magnitudes,
    // NaN, and infinity plus negative infinity, which gives NaN.
    const std::vector<Body> cases = {
        {10, 20, 60, -200},
        {-0.0f, 0.0f, -0.0f, 1e-45f},
        {1e30f, -1e30f, 3e38f, -3e38f},
        {quiet_nan, 5, 1, quiet_nan},
        {std::numeric_limits<float>::infinity(), 1, -std::numeric_limits<float>::infinity(), 2},
        {1e-40f, 3, 1e-38f, 7},
    };
    World world;
    std::vector<Entity> entities;
    for (const Body& body : cases) {
        entities.push_back(add(world, body));
        if (entities.size() == 2) add(world, StopAtX{0});  // a gap after the first two
    }
    motion_system(world);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Body& before = cases[i];
        const Body after = *world.get<Body>(entities[i]);
        // Bits are compared because == would not do: NaN never equals itself, and -0 equals +0.
        EXPECT_EQ(bits_of(after.x), bits_of(before.x + before.vx * frame_time)) << "case " << i;
        EXPECT_EQ(bits_of(after.y), bits_of(before.y + before.vy * frame_time)) << "case " << i;
        EXPECT_EQ(bits_of(after.vx), bits_of(before.vx)) << "case " << i;
        EXPECT_EQ(bits_of(after.vy), bits_of(before.vy)) << "case " << i;
    }
}

TEST(MotionSystems, SkipAnEntityWithoutABody) {
    World world;
    WaveSamples samples;
    const Entity bodiless =
        add(world, VerticalWave{1.0f, 0, 30.0f}, HorizontalWave{1.0f, 0, 30.0f}, StopAtX{900});
    vertical_wave_system(world, samples);
    horizontal_wave_system(world, samples);
    stop_at_x_system(world);
    motion_system(world);
    EXPECT_FALSE(world.has<Body>(bodiless));
}

}  // namespace
