#pragma once
// The entity store: which entities exist and the components they hold.

#include <cstdint>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "common/vec2.h"
#include "storage/component_storage.h"
#include "storage/entity.h"
#include "storage/entity_template.h"
#include "storage/selection.h"

/// Components are read with peek, changed in place with edit, and added and
/// taken away with insert and remove; get copies one out, for snapshots.
struct World {
    Entity next_entity = 0;                     ///< lowest number never handed out
    CatalogueTuple<ComponentStorage> storages;  ///< one per component type, catalogue order
    std::vector<Entity> free_entities;          ///< released numbers, reused last first
    std::vector<Entity> kill_list;              ///< condemned, deleted by the next removal step

    template <class T>
    ComponentStorage<T>& storage() {
        return std::get<ComponentStorage<T>>(storages);
    }
    template <class T>
    const ComponentStorage<T>& storage() const {
        return std::get<ComponentStorage<T>>(storages);
    }

    template <class T>
    std::optional<T> get(Entity e) const {
        return storage<T>().get(e);
    }
    template <class T>
    const T* peek(Entity e) const {
        return storage<T>().peek(e);
    }
    template <class T>
    T* edit(Entity e) {
        return storage<T>().edit(e);
    }
    template <class T>
    bool has(Entity e) const {
        return storage<T>().has(e);
    }
    template <class T>
    std::optional<T> insert(Entity e, T value) {
        return storage<T>().insert(e, std::move(value));
    }
    template <class T>
    std::optional<T> remove(Entity e) {
        return storage<T>().remove(e);
    }

    /// The entities holding every one of the given types, as a snapshot.
    template <class First, class... More>
    Selection select() const {
        Selection s = storage<First>().membership_copy();
        ((s = intersect(std::move(s), storage<More>().membership())), ...);
        return s;
    }
};

/// The most recently released number, or a new one.
Entity create_entity(World& world);

/// Makes room in every storage for entity numbers below `count`,
/// changing nothing they hold: a storage that outgrows its room moves all
/// it holds at once, in the middle of whatever pass added the entity.
void reserve_entities(World& world, std::size_t count);

/// Creates one entity holding a copy of each component the template holds.
Entity spawn(const EntityTemplate& t, World& world);
/// Spawns each template of the group in list order.
void spawn_group(const SpawnGroup& group, World& world);
/// Like spawn_group, with each template's Body (if any) moved by the offset.
void spawn_group_at(const SpawnGroup& group, World& world, Vec2 offset);

/// Deletes every condemned entity once, in increasing order, and empties the kill list.
void removal_step(World& world);
/// Clears e from every storage and releases its number.
void destroy_entity(World& world, Entity e);

/// A template holding a copy of every component e holds now.
EntityTemplate template_from_entity(const World& world, Entity e);
