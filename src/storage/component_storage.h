#pragma once
// The values of one component type, indexed by entity.

#include <cassert>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "storage/entity.h"
#include "storage/selection.h"
#include "storage/value_sets.h"

/// Component types whose holders are also sorted into one set per key of
/// their value (see ValueSets). Such a value is never changed in place: a new
/// one is inserted.
template <class T>
concept SortedByValue = requires(const T& value) {
    { value.sort_key() } -> std::same_as<std::int32_t>;
};

/// One storage per component type: a list of optional values and a parallel
/// list of presence flags, both indexed directly by Entity, and for a
/// SortedByValue type its holders' sets. The lists only ever grow; removing a
/// component clears its slot.
template <class T>
class ComponentStorage {
public:
    /// Makes e hold `value`; returns what e held before (maybe nothing).
    std::optional<T> insert(Entity e, T value) {
        const std::size_t i = static_cast<std::size_t>(e);
        if (i >= values_.size()) [[unlikely]]
            grow_to(i + 1);
        if constexpr (SortedByValue<T>) {
            if (values_[i]) sets_.take(values_[i]->sort_key(), i);
            sets_.add(value.sort_key(), i);
        }
        std::optional<T> previous = std::exchange(values_[i], std::optional<T>(std::move(value)));
        membership_.set(i, true);
        return previous;
    }

    /// Takes e's component out; nothing (and no growth) when e holds none.
    std::optional<T> remove(Entity e) {
        // Destroying an entity asks every storage, and most hold nothing for it.
        if (!has(e)) return std::nullopt;
        const std::size_t i = static_cast<std::size_t>(e);
        if constexpr (SortedByValue<T>) sets_.take(values_[i]->sort_key(), i);
        std::optional<T> previous = std::exchange(values_[i], std::nullopt);
        membership_.set(i, false);
        return previous;
    }

    /// A copy of e's component, or nothing: for snapshots and checks. Rules
    /// read through peek and change through edit, which copy nothing.
    std::optional<T> get(Entity e) const {
        if (!in_range(e)) return std::nullopt;
        return values_[static_cast<std::size_t>(e)];
    }

    /// Read-only view of e's component without copying it, or nullptr. The
    /// pointer is valid until the next insert into this storage.
    const T* peek(Entity e) const {
        if (!in_range(e)) return nullptr;
        const auto& slot = values_[static_cast<std::size_t>(e)];
        return slot ? &*slot : nullptr;
    }

    /// e's component where it is stored, to read and change in place, or
    /// nullptr. The pointer is valid until the next insert into this storage.
    T* edit(Entity e) requires(!SortedByValue<T>) {
        if (!in_range(e)) return nullptr;
        auto& slot = values_[static_cast<std::size_t>(e)];
        return slot ? &*slot : nullptr;
    }

    /// e's component where it is stored, for an e known to hold one (taken
    /// from this storage's membership, or a selection within it): the loops
    /// over thousands of entities pay for no checks. Valid until the next
    /// insert into this storage.
    const T& held(Entity e) const {
        assert(has(e));
        return *values_[static_cast<std::size_t>(e)];
    }
    T& held(Entity e) requires(!SortedByValue<T>) {
        assert(has(e));
        return *values_[static_cast<std::size_t>(e)];
    }

    bool has(Entity e) const { return in_range(e) && membership_[static_cast<std::size_t>(e)]; }

    /// Every slot, holding a value or not, indexed by Entity: for checks
    /// that walk the whole storage.
    std::span<const std::optional<T>> slots() const { return values_; }

    Selection membership_copy() const { return membership_; }
    const Selection& membership() const { return membership_; }

    std::size_t length() const { return values_.size(); }

    /// The holders sorted by key, for SortedByValue types.
    const ValueSets& value_sets() const requires SortedByValue<T> { return sets_; }

private:
    // Out of line, so that the common insert into an existing slot stays
    // small enough to be inlined into the systems' loops.
    [[gnu::noinline]] void grow_to(std::size_t length) {
        values_.resize(length);
        membership_.grow_to(length);
        if constexpr (SortedByValue<T>) sets_.grow_to(length);
    }

    bool in_range(Entity e) const { return e >= 0 && static_cast<std::size_t>(e) < values_.size(); }

    struct NoSets {};

    std::vector<std::optional<T>> values_;
    Selection membership_;
    [[no_unique_address]] std::conditional_t<SortedByValue<T>, ValueSets, NoSets> sets_;
};
