/*
 * Checks that cull_system deletes an entity once its body lies strictly beyond an edge it is
 * marked for, and leaves everything else alone. A table of positions covers the limits on both
 * sides, and two separate tests cover the clean-up after a deletion and entities that have a
 * marker but no body.
 */
#include "systems/cull.h"

#include <gtest/gtest.h>

#include "float_values.h"

namespace {

enum class Edge { left, right, both, none };

// The markers decide which edges apply to the body; with Edge::none it gets neither.
Entity add_flyer(World& world, Body body, Edge edge) {
    const Entity e = create_entity(world);
    world.insert(e, body);
    if (edge == Edge::left || edge == Edge::both) world.insert(e, CullLeft{});
    if (edge == Edge::right || edge == Edge::both) world.insert(e, CullRight{});
    return e;
}

struct CullCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores only.
    const char* name;
    float x;
    float y;
    Edge edge;
    int width;
    bool culled;
};

class CullEdges : public testing::TestWithParam<CullCase> {};

TEST_P(CullEdges, DeletesOnlyWhatIsStrictlyPastItsEdge) {
    const CullCase& c = GetParam();
    World world;
    // The body flies left at 100, yet one at exactly -80 stays: the present position counts, not
    // the direction of flight.
    const Entity e = add_flyer(world, {c.x, c.y, -100, 0}, c.edge);
    cull_system(world, ScreenSize{c.width, 750});
    EXPECT_EQ(!world.has<Body>(e), c.culled);
}

// The left limit is -80 and the right one is the width plus 120, so 1300 gives 1420 and 1600 gives
// 1720. A body exactly on a limit stays. NaN stays as well, because every ordered comparison with
// it is false.
INSTANTIATE_TEST_SUITE_P(
    Edges, CullEdges,
    testing::Values(CullCase{"left_at_minus_80_stays", -80.0f, 300, Edge::left, 1300, false},
                    CullCase{"left_past_minus_80_goes", -80.001f, 300, Edge::left, 1300, true},
                    CullCase{"right_at_1420_stays", 1420.0f, 300, Edge::right, 1300, false},
                    CullCase{"right_past_1420_goes", 1420.5f, 300, Edge::right, 1300, true},
                    CullCase{"wider_window_keeps_1700", 1700.0f, 300, Edge::right, 1600, false},
                    CullCase{"wider_window_at_1720_stays", 1720.0f, 300, Edge::right, 1600, false},
                    CullCase{"wider_window_past_1720_goes", 1720.5f, 300, Edge::right, 1600, true},
                    CullCase{"left_rule_ignores_the_right", 1400.0f, 300, Edge::left, 1300, false},
                    CullCase{"right_rule_ignores_the_left", -500.0f, 300, Edge::right, 1300, false},
                    CullCase{"both_markers_left", -81.0f, 300, Edge::both, 1300, true},
                    CullCase{"both_markers_right", 1421.0f, 300, Edge::both, 1300, true},
                    CullCase{"no_marker_never_culled", -5000.0f, 300, Edge::none, 1300, false},
                    CullCase{"below_the_window_stays", 600.0f, 5000, Edge::both, 1300, false},
                    CullCase{"NaN_is_never_culled", quiet_nan, 300, Edge::both, 1300, false}),
    [](const testing::TestParamInfo<CullCase>& info) { return std::string(info.param.name); });

// An entity condemned twice must release its number once. Two entries in free_entities would let
// two later entities share one number.
TEST(Cull, RemovesFromEveryStorageOnceAndReleasesTheNumber) {
    World world;
    const Entity kept = add_flyer(world, {600, 300}, Edge::both);
    const Entity gone = add_flyer(world, {-100, 300}, Edge::both);
    world.insert(gone, Shield{});
    world.kill_list.push_back(gone);  // condemned twice: by another rule and by culling

    cull_system(world, start_screen);
    EXPECT_TRUE(world.kill_list.empty());
    EXPECT_EQ(world.free_entities, std::vector<Entity>{gone});
    EXPECT_FALSE(world.has<Shield>(gone));
    EXPECT_FALSE(world.has<CullLeft>(gone));
    EXPECT_TRUE(world.has<Body>(kept));
}

// Without a Body there is no position to compare, so the entity and its markers remain.
TEST(Cull, MarkerWithoutBodyIsNotSelected) {
    World world;
    const Entity e = create_entity(world);
    world.insert(e, CullLeft{});
    world.insert(e, CullRight{});
    cull_system(world, start_screen);
    EXPECT_TRUE(world.has<CullLeft>(e));
    EXPECT_TRUE(world.free_entities.empty());
}

}  // namespace
