/*
 * Checks the status display: two gauges, for shield and install progress, and a column of icons
 * for pending upgrades. The tests spawn a player with chosen values, draw one frame, and sort the
 * headless log by kind of call: filled rectangles are the bars, outlines their frames, textures
 * the icons. The read-out functions behind the display are also called directly, with no player
 * and with two. The last test covers the entity numbers that the icons use up and give back.
 */
#include "render/status.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "render/texture_of_size.h"

namespace {

using Kind = headless::DrawCall::Kind;

// A collected power-up as the pick-up rule stores it: a snapshot that still
// carries the body it had where it was picked up.
EntityTemplate power_up_snapshot(std::uint32_t texture_id) {
    // The id lets a test recognise the icon. The body lies far from the icon column, so an icon
    // drawn at the stored position would fail the layout check.
    return EntityTemplate()
        .with(Sprite{texture_of_size(30, 20, texture_id)})
        .with(Body{700.0f, 300.0f, -50.0f, 0.0f})
        .with(Upgrade{})
        .build();
}

// Only the shield, the progress and the pending queue vary between tests. Progress counts up to
// 120: the tests expect 60 to fill half the gauge and 30 to read as 0.25.
Entity spawn_player(World& world, Shield shield, int progress, std::vector<EntityTemplate> pending) {
    return spawn(EntityTemplate()
                     .with(Body{50, 200, 0, 0})
                     .with(PlayerControl{})
                     .with(shield)
                     .with(UpgradeBay{200, 200, std::move(pending), progress, nullptr})
                     .build(),
                 world);
}

// Keeps the order of drawing, which the gauge tests rely on: index 0 is the shield, index 1 the
// progress.
std::vector<headless::DrawCall> draws_of(Kind kind) {
    std::vector<headless::DrawCall> out;
    for (const auto& call : headless::draw_calls()) {
        if (call.kind == kind) out.push_back(call);
    }
    return out;
}

// A frame that draws the status alone, over no sprites.
void draw_status_only(World& world) {
    // Starts a new log. A test that draws twice expects four icons the second time, not eight.
    BeginDrawing();
    draw_status(world);
}

// Inputs for both gauges and the bar heights expected from them, in pixels of a frame 100 high:
// blue for the shield, grey for the progress.
struct GaugeCase {
    float current, max;
    int progress;
    int blue, grey;
};

TEST(DrawStatus, GaugeHeightsAreTruncatedFractionsOfTheFrame) {
    // Progress 119 gives 119 * 100 / 120 = 99.17, so 99, and progress 1 gives 0.83, so 0. A bar
    // reaches full height only when its value is full.
    const GaugeCase cases[] = {
        {15.0f, 30.0f, 60, 50, 50},
        {29.999f, 30.0f, 0, 99, 0},  // 99.996... truncated
        {30.0f, 30.0f, 119, 100, 99},
        {0.0f, 30.0f, 1, 0, 0},
    };
    for (const GaugeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << "/" << c.max << " progress " << c.progress);
        World world;
        // Shield takes its maximum first, the reverse of the order in GaugeCase.
        spawn_player(world, Shield{c.max, c.current, 0}, c.progress, {});
        draw_status_only(world);
        const auto bars = draws_of(Kind::rectangle);
        const auto frames = draws_of(Kind::rectangle_lines);
        // The counts are asserted because the lines below index both lists.
        ASSERT_EQ(bars.size(), 2u);
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(bars[0].dest.x, 1250);
        EXPECT_EQ(bars[0].dest.y, 80);
        EXPECT_EQ(bars[0].dest.width, 40);
        EXPECT_EQ(bars[0].dest.height, c.blue);
        EXPECT_EQ(bars[0].color.b, 255);
        EXPECT_EQ(bars[1].dest.y, 400);
        EXPECT_EQ(bars[1].dest.height, c.grey);
        EXPECT_EQ(bars[1].color.r, 200);
        // The frames stay 100 high whatever the bars show.
        EXPECT_EQ(frames[0].dest.y, 80);
        EXPECT_EQ(frames[0].dest.height, 100);
        EXPECT_EQ(frames[1].dest.y, 400);
        EXPECT_EQ(frames[1].dest.height, 100);
    }
}

TEST(DrawStatus, WithoutPlayerShowsFullShieldNoIconsAndEmptyProgress) {
    World world;
    spawn(EntityTemplate().with(Shield{}).with(Sprite{texture_of_size(5, 5, 7)}).with(Body{}).build(),
          world);  // an enemy: not the player
    // Without a player each read-out has a fixed default, and the shield's is full, not empty. The
    // enemy's own shield must not be taken for the player's.
    EXPECT_EQ(player_shield_fraction(world), 1.0f);
    EXPECT_TRUE(player_pending_upgrades(world).empty());
    EXPECT_EQ(player_install_progress(world), 0.0f);

    draw_status_only(world);
    const auto bars = draws_of(Kind::rectangle);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].dest.height, 100);
    // An empty gauge is still drawn, as a bar of height 0, so the count of two bars holds.
    EXPECT_EQ(bars[1].dest.height, 0);
    EXPECT_EQ(draws_of(Kind::rectangle_lines).size(), 2u);
    EXPECT_TRUE(draws_of(Kind::texture).empty());
}

TEST(PlayerQueries, TakeTheFirstPlayerControlEntity) {
    World world;
    // The first player holds no shield: the shield comes from the first
    // player that has one, the bay from the very first player.
    spawn(EntityTemplate()
              .with(PlayerControl{})
              .with(UpgradeBay{1, 1, {power_up_snapshot(1)}, 30, nullptr})
              .build(),
          world);
    spawn_player(world, Shield{40, 10, 0}, 90, {power_up_snapshot(2), power_up_snapshot(3)});
    // The two results of 0.25 come from different entities: here 10 / 40 from the second player,
    // below 30 / 120 from the first. The second player's progress of 90 would read 0.75.
    EXPECT_EQ(player_shield_fraction(world), 0.25f);
    EXPECT_EQ(player_pending_upgrades(world).size(), 1u);
    EXPECT_EQ(player_install_progress(world), 0.25f);
}

// Checks the place of every icon in the current log and returns the texture ids from top to
// bottom. The expectations do not stop the test, so the ids come back even when an icon is
// misplaced.
std::vector<std::uint32_t> icon_ids_and_check_layout() {
    std::vector<std::uint32_t> ids;
    const auto icons = draws_of(Kind::texture);
    for (std::size_t i = 0; i < icons.size(); ++i) {
        // 30 x 20 icons centred on (1250, 200 + 50 i).
        EXPECT_EQ(icons[i].dest.x, 1250 - 15) << "icon " << i;
        EXPECT_EQ(icons[i].dest.y, 200 + 50 * static_cast<int>(i) - 10) << "icon " << i;
        ids.push_back(icons[i].texture.id);
    }
    return ids;
}

TEST(DrawStatus, ShowsTheFirstFourPendingUpgradesTopDown) {
    World world;
    std::vector<EntityTemplate> pending;
    // Six are queued, two more than are shown, so that the limit of four is put to the test.
    for (std::uint32_t id = 101; id <= 106; ++id) pending.push_back(power_up_snapshot(id));
    const Entity player = spawn_player(world, Shield{30, 30, 0}, 0, pending);

    draw_status_only(world);
    EXPECT_EQ(icon_ids_and_check_layout(), (std::vector<std::uint32_t>{101, 102, 103, 104}));

    // Installing the first upgrade drops it from the front of the queue.
    UpgradeBay bay = *world.get<UpgradeBay>(player);
    bay.pending.erase(bay.pending.begin());
    // The erase above changed only a copy of the bay; inserting it puts the shorter queue into the
    // world. Upgrade 105 then moves up into the fourth place.
    world.insert(player, bay);
    draw_status_only(world);
    EXPECT_EQ(icon_ids_and_check_layout(), (std::vector<std::uint32_t>{102, 103, 104, 105}));
}

TEST(DrawStatus, ChangesNothingAndTheIconNumbersComeBackInOrder) {
    World world;
    const Entity player =
        spawn_player(world, Shield{30, 30, 0}, 0, {power_up_snapshot(1), power_up_snapshot(2)});
    // A full copy, taken before the draw, to compare against.
    const World before = world;

    draw_status_only(world);
    EXPECT_EQ(draws_of(Kind::texture).size(), 2u);
    EXPECT_EQ(world.next_entity, before.next_entity) << "the draw itself takes no number";
    EXPECT_EQ(*world.get<UpgradeBay>(player), *before.get<UpgradeBay>(player))
        << "the read-outs change nothing";

    // The player is entity 0, so the two icons use numbers 1 and 2. After each round both must be
    // free again, in the same order, with 3 still the next new number. Repeating it shows that
    // nothing drifts from frame to frame.
    for (int frame = 0; frame < 3; ++frame) {
        cycle_icon_numbers(world);
        EXPECT_TRUE(world.kill_list.empty());
        EXPECT_EQ(world.next_entity, 3);
        EXPECT_EQ(world.free_entities, (std::vector<Entity>{1, 2}));
    }
}

}  // namespace
