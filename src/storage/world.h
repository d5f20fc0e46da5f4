#pragma once
// The entity store: which entities exist and the components they hold.

#include <cstdint>
#include <optional>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "common/vec2.h"
#include "storage/component_storage.h"
#include "storage/entity.h"
#include "storage/entity_template.h"
#include "storage/selection.h"
#include "storage/walk.h"

/// The one way to read a component is find, the one way to walk is each;
/// components are added and taken away with insert and remove, and get
/// copies one out (for snapshots and checks).
///
/// What find returns, and what each hands to its callback, is the value
/// where it is stored. It stays valid until that component's storage next
/// gains or loses a member (an insert, including spawning, or a removal,
/// including the removal step); changes to other components' storages never
/// move it.
///
/// During a walk each<Ts...>(f), f may change the visited values in place,
/// read anything, insert into and remove from the storages of components
/// other than Ts, create and spawn entities that hold none of Ts, and condemn
/// entities (push them onto the kill list). It may not insert into or remove
/// from the storage of any of Ts, so the walk visits exactly the entities that
/// held all of Ts when it began and every value it hands out stays where it
/// is; a rule that must do so (a death that spawns, a marker taken away)
/// notes the entities and does it after the walk. Debug builds stop at a
/// breach with an assertion; release builds do not check.
class World {
public:
    Entity next_entity = 0;             ///< lowest number never handed out
    std::vector<Entity> free_entities;  ///< released numbers, reused last first
    std::vector<Entity> kill_list;      ///< condemned, deleted by the next removal step

    /// e's T where it is stored, or nullptr when e holds none. A by_key
    /// component is read-only here: it changes only by inserting a new one.
    template <class T>
    const T* find(Entity e) const {
        return storage<T>().find(e);
    }
    template <class T>
    typename ComponentStorage<T>::Editable* find(Entity e) {
        return storage<T>().find(e);
    }

    /// Calls f(Entity, Ts&...) for every entity holding all of Ts, in
    /// increasing entity order (see above for what f may change).
    template <class... Ts, class F>
    void each(F&& f) {
        static_assert(sizeof...(Ts) > 0 && all_distinct<Ts...>, "a walk names each component type once");
        Walk<ComponentStorage<Ts>...>::run(f, storage<Ts>()...);
    }
    template <class... Ts, class F>
    void each(F&& f) const {
        static_assert(sizeof...(Ts) > 0 && all_distinct<Ts...>, "a walk names each component type once");
        Walk<const ComponentStorage<Ts>...>::run(f, storage<Ts>()...);
    }

    template <class T>
    std::optional<T> get(Entity e) const {
        return storage<T>().get(e);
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

    /// The entities holding T, as the store keeps them: for set arithmetic
    /// without a copy (the contact filter). Valid until T's storage changes.
    template <class T>
    const Selection& holders() const {
        return storage<T>().membership();
    }

    /// The holders of a by_key component T in one set per key, in the order
    /// the keys first came (a key's set stays, empty, once its last holder is
    /// gone): which keys a whole set of entities holds, in a few word
    /// operations per key (the contact filter's teams). Valid until T's
    /// storage changes.
    template <class T>
    std::span<const ValueSets::Entry> holders_by_key() const {
        return storage<T>().value_sets().entries();
    }

    /// The entities holding every one of the given types, as a set of their
    /// own: for set arithmetic, snapshots and checks. Walks use each.
    template <class First, class... More>
    Selection select() const {
        Selection s = storage<First>().membership();
        ((s = intersect(std::move(s), storage<More>().membership())), ...);
        return s;
    }

    /// Calls f(storage) with every component's storage, read-only, in
    /// catalogue order: for the tools that look at each storage whole (the
    /// simulator's store check). Rules read through find and each.
    template <class F>
    void each_storage(F&& f) const {
        std::apply([&](const auto&... storage) { (f(storage), ...); }, storages_);
    }

    /// Calls f(storage) with every component's storage, writable, in
    /// catalogue order: for putting a whole saved state back (a keyframe
    /// restored). Nothing else writes a storage whole.
    template <class F>
    void refill_storages(F&& f) {
        std::apply([&](auto&... storage) { (f(storage), ...); }, storages_);
    }

private:
    friend void reserve_entities(World& world, std::size_t count);

    template <class T>
    ComponentStorage<T>& storage() {
        return std::get<ComponentStorage<T>>(storages_);
    }
    template <class T>
    const ComponentStorage<T>& storage() const {
        return std::get<ComponentStorage<T>>(storages_);
    }

    CatalogueTuple<DeclaredStorage> storages_;  // one per component type, catalogue order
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
