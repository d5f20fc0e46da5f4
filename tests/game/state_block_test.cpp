/*
 * Compares the text forms of a game state and of a spawn schedule with exact expected strings, so
 * spacing, order and numbering are all fixed by these tests.
 */
#include "game/state_block.h"

#include <gtest/gtest.h>

namespace {

TEST(StateBlock, ListsEveryEntityHoldingSomethingInIncreasingOrder) {
    GameState state;
    state.frame_number = 7;
    World& world = state.world;
    spawn(EntityTemplate().with(Body{1.5f, 2, 0, -3}).with(PlayerControl{}).build(), world);
    spawn(EntityTemplate().with(Team{1}).build(), world);
    spawn(EntityTemplate(), world);  // holds nothing: no line
    spawn(EntityTemplate().with(Countdown{4}).build(), world);
    world.kill_list = {1};
    removal_step(world);
    spawn(EntityTemplate().with(CullLeft{}).build(), world);  // reuses 1
    // Number 1 was freed and used again, so only 0 is free at the end: "free 1" is a count, and
    // next_entity stays at 4.
    world.kill_list = {0};
    removal_step(world);

    EXPECT_EQ(state_block(state),
              "frame 7 next_entity 4 free 1\n"
              "e 1 cull_left\n"
              "e 3 countdown=4\n");
}

TEST(StateBlock, EmptyWorldIsTheHeaderAlone) {
    EXPECT_EQ(state_block(GameState{}), "frame 0 next_entity 0 free 0\n");
}

TEST(ScheduleText, EntriesInFrameOrderWithNumberedGroupsAndTemplates) {
    SpawnSchedule schedule;
    SpawnGroup first;
    first.push(EntityTemplate().with(Team{2}).build());
    // A template without components keeps its number and its line, "t 1 " with the trailing space.
    first.push(EntityTemplate());
    SpawnGroup second;
    second.push(EntityTemplate().with(Firing{}).build());
    // Inserted as 241, 0, 1 to show that the text follows frame order and not insertion order.
    schedule.insert(241, {second});
    schedule.insert(0, {first, second});
    schedule.insert(1, {});

    EXPECT_EQ(schedule_text(schedule),
              "entry 0\n"
              "group 0\n"
              "t 0 team=2\n"
              "t 1 \n"
              "group 1\n"
              "t 0 firing\n"
              "entry 1\n"
              "entry 241\n"
              "group 0\n"
              "t 0 firing\n");
}

}  // namespace
