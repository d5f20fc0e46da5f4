#pragma once
// Templates (a bundle of optional components), groups of templates and the
// schedule of groups by frame number.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "storage/components.h"

/// One optional value per component type; a value type that owns its
/// components (shared handles inside them stay shared when copied).
struct EntityTemplate {
    CatalogueTuple<std::optional> components;

    template <class T>
    std::optional<T>& slot() {
        return std::get<std::optional<T>>(components);
    }
    template <class T>
    const std::optional<T>& slot() const {
        return std::get<std::optional<T>>(components);
    }
    template <class T>
    bool holds() const {
        return slot<T>().has_value();
    }

    /// Builder: sets one component of any catalogue type, replacing any it
    /// held: `EntityTemplate().with(Body{...}).with(Firing{})`.
    template <class T>
    EntityTemplate& with(T value) & {
        slot<T>().emplace(std::move(value));
        return *this;
    }
    template <class T>
    EntityTemplate&& with(T value) && {
        slot<T>().emplace(std::move(value));
        return std::move(*this);
    }
    /// The finished template.
    EntityTemplate build() const& { return *this; }
    EntityTemplate build() && { return std::move(*this); }

    bool operator==(const EntityTemplate&) const = default;
};

/// An ordered list of templates, spawned in list order.
struct SpawnGroup {
    std::vector<EntityTemplate> templates;

    void push(EntityTemplate t) { templates.push_back(std::move(t)); }
    bool operator==(const SpawnGroup&) const = default;
};

/// Which groups to spawn in which frame; entries are only looked up by key.
class SpawnSchedule {
public:
    /// Stores the list under the frame, replacing any list the frame had.
    void insert(std::uint64_t frame, std::vector<SpawnGroup> groups) {
        entries_.insert_or_assign(frame, std::move(groups));
    }
    /// Takes the frame's entry out of the schedule.
    std::optional<std::vector<SpawnGroup>> remove(std::uint64_t frame) {
        auto node = entries_.extract(frame);
        if (node.empty()) return std::nullopt;
        return std::move(node.mapped());
    }
    std::size_t size() const { return entries_.size(); }
    const std::unordered_map<std::uint64_t, std::vector<SpawnGroup>>& entries() const { return entries_; }

private:
    std::unordered_map<std::uint64_t, std::vector<SpawnGroup>> entries_;
};
