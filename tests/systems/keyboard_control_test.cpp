/*
 * Checks how keyboard_control_system moves a ship by the held keys and switches its Firing and
 * HoldingFire markers. Each update first records the keys in an UpdateInput and then runs the
 * system, which writes positions straight into Body. The same UpdateInput has to be passed from
 * update to update, because the space bar acts on the change between two of them, not on its
 * level.
 */
#include "systems/keyboard_control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "float_values.h"
#include "input/held_keys.h"

namespace {

// A ship like the player's: steered, holding fire, with the given speed.
Entity add_ship(World& world, Body body, float speed = 350.0f) {
    // The two speeds in the bay are set alike, nothing is pending and there is no sound. The ship
    // starts with HoldingFire and without Firing, the state that belongs to a released space bar.
    const Entity e = create_entity(world);
    world.insert(e, PlayerControl{});
    world.insert(e, body);
    world.insert(e, UpgradeBay{speed, speed, {}, 0, nullptr});
    world.insert(e, HoldingFire{});
    return e;
}

// One update's steering: `input` carries the keys from one update to the next.
void update_with(World& world, UpdateInput& input, std::string_view keys) {
    hold(input, keys);
    keyboard_control_system(world, input);
}

struct SteerCase {
    const char* name;
    Body start;
    const char* keys;
    int width;
    int height;
    float x;  // expected after one update
    float y;
};

class KeyboardSteering : public testing::TestWithParam<SteerCase> {};

TEST_P(KeyboardSteering, MovesOneStepWithinTheMargins) {
    const SteerCase& c = GetParam();
    World world;
    UpdateInput input;
    input.screen = ScreenSize{c.width, c.height};
    const Entity ship = add_ship(world, c.start);
    update_with(world, input, c.keys);
    const Body after = *world.get<Body>(ship);
    // Exact comparison is intended: a clamped coordinate must equal the margin itself, and a free
    // one the single-precision step.
    EXPECT_EQ(after.x, c.x);
    EXPECT_EQ(after.y, c.y);
}

// Speed 350 gives a step of 5.8333335 px.
INSTANTIATE_TEST_SUITE_P(
    Margins, KeyboardSteering,
    testing::Values(SteerCase{"W_stops_at_top", {600, 45}, "W", 1300, 750, 600, 40},
                    SteerCase{"W_on_the_top_margin_stays", {600, 40}, "W", 1300, 750, 600, 40},
                    SteerCase{"S_stops_at_bottom", {600, 708}, "S", 1300, 750, 600, 710},
                    SteerCase{"D_stops_at_1160", {1158, 300}, "D", 1300, 750, 1160, 300},
                    SteerCase{"A_stops_at_50", {52, 300}, "A", 1300, 750, 50, 300},
                    SteerCase{"W_and_S_cancel", {600, 300}, "WS", 1300, 750, 600, 300},
                    SteerCase{"W_clipped_then_S", {600, 42}, "WS", 1300, 750, 600, 40.0f + 5.8333335f},
                    SteerCase{"D_and_A_cancel", {600, 300}, "DA", 1300, 750, 600, 300},
                    SteerCase{"smaller_window_clamps_S_at_once", {600, 700}, "S", 1000, 600, 600, 560},
                    SteerCase{"smaller_window_clamps_D_at_once", {1100, 300}, "D", 1000, 600, 860, 300},
                    SteerCase{"no_key_leaves_outside_body", {10, 5}, "", 1300, 750, 10, 5},
                    SteerCase{
                        "S_leaves_x_outside_margin", {10, 300}, "S", 1300, 750, 10, 300.0f + 5.8333335f},
                    SteerCase{"NaN_y_takes_the_top_bound", {600, quiet_nan}, "W", 1300, 750, 600, 40},
                    SteerCase{"NaN_x_takes_the_right_bound", {quiet_nan, 300}, "D", 1300, 750, 1160, 300}),
    [](const testing::TestParamInfo<SteerCase>& info) { return std::string(info.param.name); });

TEST(KeyboardControl, HoldingWKeepsTheShipOnTheTopMargin) {
    World world;
    UpdateInput input;
    const Entity ship = add_ship(world, {600, 45});
    // The first update already clamps 45 to 40; the other four must not move the ship off the
    // margin.
    for (int i = 0; i < 5; ++i) update_with(world, input, "W");
    EXPECT_EQ(world.get<Body>(ship)->y, 40.0f);
}

TEST(KeyboardControl, StepComesFromTheBaysSpeedAndLeavesVelocityAlone) {
    World world;
    UpdateInput input;
    const Entity ship = add_ship(world, {100, 300, 7, 8}, 60.0f);
    update_with(world, input, "D");
    // 60 px per second over one frame is exactly 1 px. The velocity 7, 8 is neither used for the
    // step nor overwritten by it.
    EXPECT_EQ(*world.get<Body>(ship), (Body{101, 300, 7, 8}));
}

TEST(KeyboardControl, SteersOnlyShipsWithControlBodyAndBay) {
    World world;
    UpdateInput input;
    const Entity no_bay = create_entity(world);
    world.insert(no_bay, PlayerControl{});
    world.insert(no_bay, Body{600, 300});
    const Entity no_control = create_entity(world);
    world.insert(no_control, Body{600, 300});
    world.insert(no_control, UpgradeBay{350, 350, {}, 0, nullptr});
    const Entity ship = add_ship(world, {600, 300});

    // Both incomplete entities share the world with a complete ship, whose movement proves that
    // the D key did take effect in this update.
    update_with(world, input, "D");
    EXPECT_EQ(world.get<Body>(no_bay)->x, 600.0f);
    EXPECT_EQ(world.get<Body>(no_control)->x, 600.0f);
    EXPECT_EQ(world.get<Body>(ship)->x, 600.0f + 5.8333335f);
}

TEST(KeyboardControl, SpaceBarEdgesSwitchFiringAndHoldingFire) {
    World world;
    UpdateInput input;
    const Entity ship = add_ship(world, {600, 300});
    update_with(world, input, "");
    // The pair holds Firing first and HoldingFire second; after the first press exactly one of
    // them should be set.
    auto state = [&] { return std::pair{world.has<Firing>(ship), world.has<HoldingFire>(ship)}; };

    update_with(world, input, "F");
    EXPECT_EQ(state(), std::pair(true, false)) << "pressed";
    update_with(world, input, "F");
    EXPECT_EQ(state(), std::pair(true, false)) << "held";
    update_with(world, input, "");
    EXPECT_EQ(state(), std::pair(false, true)) << "released";
    update_with(world, input, "");
    EXPECT_EQ(state(), std::pair(false, true)) << "still up";
}

TEST(KeyboardControl, ASpaceBarAlreadyHeldLeavesTheShipsMarkersAlone) {
    World world;
    UpdateInput input;
    // The press is used up while the world has no ship. In the next update the bar is merely still
    // down, so there is no edge and the new ship keeps the markers it was created with.
    update_with(world, input, "F");
    const Entity ship = add_ship(world, {600, 300});
    update_with(world, input, "F");
    EXPECT_FALSE(world.has<Firing>(ship));
    EXPECT_TRUE(world.has<HoldingFire>(ship));
    update_with(world, input, "");
}

}  // namespace
