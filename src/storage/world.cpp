/*
 * Spawns entities from templates and deletes them again. A spawn takes a released number, or the
 * next unused one, and inserts the template's components in catalogue order. Condemned entities
 * wait on the kill list until removal_step destroys them and frees their numbers for later spawns.
 */
#include "storage/world.h"

#include <algorithm>

std::shared_ptr<const EntityTemplate> make_empty_template() {
    return std::make_shared<const EntityTemplate>();
}

std::shared_ptr<const SpawnGroup> make_empty_group() { return std::make_shared<const SpawnGroup>(); }

// Defined here because comparing pending needs EntityTemplate complete, and components.h only
// forward-declares it.
bool UpgradeBay::operator==(const UpgradeBay& other) const {
    return speed == other.speed && base_speed == other.base_speed && pending == other.pending &&
           progress == other.progress && done_sound == other.done_sound;
}

Entity create_entity(World& world) {
    if (!world.free_entities.empty()) {
        const Entity e = world.free_entities.back();
        world.free_entities.pop_back();
        return e;
    }
    return world.next_entity++;
}

Entity spawn(const EntityTemplate& t, World& world) {
    const Entity e = create_entity(world);
    for_each_component_type([&]<class T>() {
        if (const auto& value = t.slot<T>()) world.insert(e, *value);
    });
    return e;
}

void reserve_entities(World& world, std::size_t count) {
    for_each_component_type([&]<class T>() { world.storage<T>().reserve(count); });
}

void spawn_group(const SpawnGroup& group, World& world) {
    for (const EntityTemplate& t : group.templates) spawn(t, world);
}

void spawn_group_at(const SpawnGroup& group, World& world, Vec2 offset) {
    for (const EntityTemplate& t : group.templates) {
        EntityTemplate moved = t;
        if (auto& body = moved.slot<Body>()) {
            body->x = body->x + offset.x;
            body->y = body->y + offset.y;
        }
        spawn(moved, world);
    }
}

void removal_step(World& world) {
    if (world.kill_list.empty()) return;
    std::vector<Entity> condemned = std::move(world.kill_list);
    world.kill_list.clear();
    // Duplicates must go: with {7, 3, 7}, freeing 7 twice would let two later spawns share it.
    // Sorted and reduced to {3, 7}, the next spawn gets 7.
    std::sort(condemned.begin(), condemned.end());
    condemned.erase(std::unique(condemned.begin(), condemned.end()), condemned.end());
    for (Entity e : condemned) destroy_entity(world, e);
}

void destroy_entity(World& world, Entity e) {
    // create_entity hands a reused number out as is, so a component left here would pass to its
    // next holder.
    for_each_component_type([&]<class T>() { world.remove<T>(e); });
    world.free_entities.push_back(e);
}

EntityTemplate template_from_entity(const World& world, Entity e) {
    EntityTemplate t;
    for_each_component_type([&]<class T>() { t.slot<T>() = world.get<T>(e); });
    return t;
}
