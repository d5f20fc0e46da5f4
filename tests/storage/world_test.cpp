/*
 * Checks the world, which hands out entity numbers and holds the component storages, together with
 * the functions that spawn, copy and destroy entities. create_entity takes a released number if
 * there is one and otherwise counts up from next_entity. Condemned entities wait in kill_list
 * until removal_step deletes them and moves their numbers to free_entities. The later tests send
 * templates in through spawn and read them back through get or template_from_entity.
 */
#include "storage/world.h"

#include <gtest/gtest.h>

#include "storage/members.h"

namespace {

TEST(World, ANewWorldIsEmpty) {
    World world;
    EXPECT_EQ(world.next_entity, 0);
    world.each_storage([](const auto& storage) { EXPECT_EQ(storage.length(), 0u); });
    EXPECT_EQ(create_entity(world), 0);
    EXPECT_EQ(create_entity(world), 1);
    EXPECT_EQ(create_entity(world), 2);
}

TEST(World, ReleasedNumbersAreReusedLastReleasedFirst) {
    World world;
    for (int i = 0; i < 10; ++i) create_entity(world);
    // The list is used from its back, giving 9, 3 and 7; once it is empty, counting goes on at 10.
    world.free_entities = {7, 3, 9};
    EXPECT_EQ(create_entity(world), 9);
    EXPECT_EQ(create_entity(world), 3);
    EXPECT_EQ(create_entity(world), 7);
    EXPECT_EQ(create_entity(world), 10);
}

TEST(World, RemovalStepDeletesEachCondemnedEntityOnceInIncreasingOrder) {
    World world;
    for (int i = 0; i < 6; ++i) {
        const Entity e = create_entity(world);
        world.insert(e, Body{static_cast<float>(e), 0, 0, 0});
        world.insert(e, Firing{});
    }
    // The list is unsorted and names 5 twice. Releasing 5 twice would later give two entities the
    // same number.
    world.kill_list = {5, 3, 5, 1};
    removal_step(world);

    EXPECT_TRUE(world.kill_list.empty());
    // Numbers are released in increasing order, so 5 ends up at the back and is the first to be
    // handed out again.
    EXPECT_EQ(world.free_entities, (std::vector<Entity>{1, 3, 5}));
    EXPECT_EQ(members(world.select<Body>()), (std::vector<Entity>{0, 2, 4}));
    EXPECT_EQ(members(world.select<Firing>()), (std::vector<Entity>{0, 2, 4}));
    EXPECT_EQ(world.holders<Body>().size(), 6u);  // storages never shrink
    EXPECT_EQ(create_entity(world), 5);
    EXPECT_EQ(create_entity(world), 3);
    EXPECT_EQ(create_entity(world), 1);
}

TEST(World, RemovalStepWithNothingCondemnedChangesNothing) {
    World world;
    world.insert(create_entity(world), Team{1});
    removal_step(world);
    EXPECT_TRUE(world.free_entities.empty());
    EXPECT_TRUE(world.has<Team>(0));
}

TEST(World, DestroyingAnEntityReleasesItsSharedHandles) {
    World world;
    auto projectile = std::make_shared<const EntityTemplate>();
    Weapon weapon;
    weapon.projectile = projectile;
    const Entity e = create_entity(world);
    world.insert(e, weapon);
    // This drops the local weapon's handle, which leaves two owners: the variable projectile and
    // the stored component.
    weapon = Weapon{};
    EXPECT_EQ(projectile.use_count(), 2);
    destroy_entity(world, e);
    EXPECT_EQ(projectile.use_count(), 1);
    EXPECT_FALSE(world.has<Weapon>(e));
}

// Room made up front changes nothing held, and a stored value stays where it
// is while later entities fill that room.
TEST(World, ReservedRoomChangesNothingAndIsFilledInPlace) {
    World world;
    const Entity first = spawn(EntityTemplate().with(Body{1, 2, 3, 4}).with(Team{2}), world);
    reserve_entities(world, 1000);
    // Reserving makes room but creates no entity, so the next number is still 1.
    EXPECT_EQ(world.next_entity, 1);
    EXPECT_EQ(members(world.select<Body>()), std::vector<Entity>{first});
    EXPECT_EQ(world.get<Body>(first), (Body{1, 2, 3, 4}));
    // The pointers are taken after the reservation. The loop brings the total to exactly 1000
    // entities, so filling the room must not move the stored values.
    const Body* const body = world.find<Body>(first);
    const Team* const team = world.find<Team>(first);
    for (int i = 1; i < 1000; ++i) spawn(EntityTemplate().with(Body{}).with(Team{1}), world);
    EXPECT_EQ(world.find<Body>(first), body);
    EXPECT_EQ(world.find<Team>(first), team);
}

TEST(World, SelectIntersectsMembershipsAsASnapshot) {
    World world;
    for (Entity e = 0; e < 4; ++e) world.insert(create_entity(world), Body{});
    world.insert(1, CollisionRadius{1});
    world.insert(3, CollisionRadius{1});
    Selection selected = world.select<Body, CollisionRadius>();
    // The new entity 4 holds both types, but it arrives after the selection was made and must not
    // show up in it.
    world.insert(spawn(EntityTemplate().with(Body{}).with(CollisionRadius{2}), world), CollisionRadius{2});
    EXPECT_EQ(members(selected), (std::vector<Entity>{1, 3}));
}

TEST(Spawn, AnEmptyTemplateStillAllocatesANumber) {
    World world;
    EXPECT_EQ(spawn(EntityTemplate(), world), 0);
    EXPECT_EQ(world.next_entity, 1);
    // Comparing with an empty template shows that the number was given out without any component
    // attached.
    EXPECT_TRUE(template_from_entity(world, 0) == EntityTemplate());
}

TEST(Spawn, TwoSpawnsHaveEqualIndependentComponentsAndShareHandles) {
    World world;
    Weapon weapon;
    weapon.interval = 12;
    const EntityTemplate t = EntityTemplate().with(Body{1, 2, 3, 4}).with(weapon).build();
    const Entity a = spawn(t, world);
    const Entity b = spawn(t, world);
    // Only a's body is replaced; b must keep the one it got from the shared template.
    world.insert(a, Body{9, 9, 9, 9});
    EXPECT_EQ(world.get<Body>(b), (Body{1, 2, 3, 4}));
    EXPECT_EQ(world.get<Weapon>(a)->projectile, world.get<Weapon>(b)->projectile);
    EXPECT_EQ(world.get<Weapon>(b)->projectile, weapon.projectile);
}

TEST(Spawn, GroupAtMovesOnlyTemplatesWithABody) {
    World world;
    SpawnGroup group;
    group.push(EntityTemplate().with(Body{-20, 10, 5, 0}).build());
    group.push(EntityTemplate().with(Team{1}).build());
    spawn_group_at(group, world, Vec2{100, 50});
    // The offset is added to the position only: -20 + 100 = 80 and 10 + 50 = 60, while the
    // velocity stays 5, 0.
    EXPECT_EQ(world.get<Body>(0), (Body{80, 60, 5, 0}));
    EXPECT_FALSE(world.has<Body>(1));
    EXPECT_EQ(world.get<Team>(1), Team{1});
    EXPECT_EQ(group.templates[0].slot<Body>(), (Body{-20, 10, 5, 0}));  // group untouched
}

TEST(Spawn, GroupSpawnsInListOrder) {
    World world;
    SpawnGroup group;
    for (int i = 0; i < 3; ++i) group.push(EntityTemplate().with(Team{i}).build());
    spawn_group(group, world);
    // Team i ends up on entity i only if the templates are spawned in the order they were pushed.
    for (Entity e = 0; e < 3; ++e) EXPECT_EQ(world.get<Team>(e), Team{static_cast<int>(e)});
}

TEST(Snapshot, CopiesEveryComponentAndOnlyThose) {
    World world;
    const EntityTemplate t =
        EntityTemplate().with(Body{1, 2, 0, 0}).with(CullLeft{}).with(Upgrade{}).with(Countdown{3}).build();
    const Entity e = spawn(t, world);
    EXPECT_TRUE(template_from_entity(world, e) == t);
    // The second snapshot must follow what the entity holds now, not the template it was spawned
    // from.
    world.remove<CullLeft>(e);
    EXPECT_FALSE(template_from_entity(world, e).holds<CullLeft>());
}

}  // namespace
