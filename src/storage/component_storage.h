#pragma once
// The values of one component type, indexed by entity.

#include <cassert>
#include <cstddef>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/compiler.h"
#include "storage/entity.h"
#include "storage/selection.h"
#include "storage/storage_policy.h"
#include "storage/value_sets.h"

template <class... Storages>
struct Walk;

/// One storage per component type: a list of values kept as `policy` says
/// (see StoragePolicy) and a parallel list of presence flags, both indexed
/// directly by Entity, and for a by_key type its holders' sets. The lists only
/// ever grow; removing a component clears its flag.
template <class T, StoragePolicy policy = declared_storage<T>>
class ComponentStorage {
    static_assert(meets_storage_policy<T, policy>());
    static constexpr bool bare = policy != StoragePolicy::owning;
    static constexpr bool keyed = policy == StoragePolicy::by_key;
    using Slot = std::conditional_t<bare, T, std::optional<T>>;

public:
    using Value = T;
    /// What a rule may change in place: a by_key value is only ever replaced.
    using Editable = std::conditional_t<keyed, const T, T>;
    /// Whether the values lie side by side, so a walk may read runs of them.
    static constexpr bool side_by_side = bare;

    /// Makes e hold `value`; returns what e held before (maybe nothing).
    std::optional<T> insert(Entity e, T value) {
        assert_not_walked();
        const std::size_t i = static_cast<std::size_t>(e);
        if (i >= values_.size()) [[unlikely]]
            grow_to(i + 1);
        std::optional<T> previous = take_out(i);
        if constexpr (keyed) sets_.add(value.sort_key(), i);
        values_[i] = std::move(value);
        membership_.set(i, true);
        return previous;
    }

    /// Makes room for entity numbers below `length` without storing anything:
    /// later growth up to it moves nothing that is already stored.
    void reserve(std::size_t length) { values_.reserve(length); }

    /// Takes e's component out; nothing (and no growth) when e holds none.
    std::optional<T> remove(Entity e) {
        // Destroying an entity asks every storage, and most hold nothing for it.
        if (!has(e)) return std::nullopt;
        assert_not_walked();
        const std::size_t i = static_cast<std::size_t>(e);
        std::optional<T> previous = take_out(i);
        membership_.set(i, false);
        return previous;
    }

    /// e's component where it is stored, or nullptr (see World::find).
    const T* find(Entity e) const { return has(e) ? &value_at(static_cast<std::size_t>(e)) : nullptr; }
    Editable* find(Entity e) { return has(e) ? &value_at(static_cast<std::size_t>(e)) : nullptr; }

    /// A copy of e's component, or nothing: for snapshots and checks.
    std::optional<T> get(Entity e) const {
        if (!has(e)) return std::nullopt;
        return value_at(static_cast<std::size_t>(e));
    }

    bool has(Entity e) const { return in_range(e) && membership_[static_cast<std::size_t>(e)]; }

    /// The holders, for snapshots, checks and set arithmetic; walks go
    /// through World::each.
    const Selection& membership() const { return membership_; }

    /// Every slot, holding a value or not, indexed by Entity: for checks
    /// that the optionals agree with the flags.
    std::span<const std::optional<T>> slots() const requires(!bare) { return values_; }

    std::size_t length() const { return values_.size(); }

    /// Replaces everything the storage holds at once (a keyframe put back):
    /// the holders are `members`, whose length the storage takes, and each
    /// holder's value is next_value(), called once per holder in increasing
    /// entity order; every other slot is empty (T{} where values are bare).
    /// A by_key storage takes its sets as they were kept too.
    template <class NextValue>
    void refill(Selection members, NextValue&& next_value) requires(!keyed) {
        refill_values(members, next_value);
        membership_ = std::move(members);
    }
    template <class NextValue>
    void refill(Selection members, ValueSets sets, NextValue&& next_value) requires keyed {
        refill_values(members, next_value);
        membership_ = std::move(members);
        sets_ = std::move(sets);
    }

    /// The holders sorted by key.
    const ValueSets& value_sets() const requires keyed { return sets_; }

private:
    template <class... Storages>
    friend struct Walk;

    // The value in slot i, which holds one; const follows the storage.
    const T& value_at(std::size_t i) const {
        if constexpr (bare) {
            return values_[i];
        } else {
            return *values_[i];
        }
    }
    Editable& value_at(std::size_t i) {
        if constexpr (bare) {
            return values_[i];
        } else {
            return *values_[i];
        }
    }
    // Where the run of values from slot i on lies (bare storages only).
    const T* values_from(std::size_t i) const requires bare { return values_.data() + i; }
    Editable* values_from(std::size_t i) requires bare { return values_.data() + i; }

    // The value at i if i is present (and, for a by_key type, out of its
    // set), leaving the slot free: emptied where it is an optional.
    std::optional<T> take_out(std::size_t i) {
        if (!membership_[i]) return std::nullopt;
        if constexpr (keyed) sets_.take(value_at(i).sort_key(), i);
        if constexpr (bare) {
            return values_[i];
        } else {
            return std::exchange(values_[i], std::nullopt);
        }
    }

    template <class NextValue>
    void refill_values(const Selection& members, NextValue& next_value) {
        assert_not_walked();
        // Assigning in place keeps the room the lists have.
        values_.assign(members.size(), Slot{});
        members.for_each([&](Entity e) { values_[static_cast<std::size_t>(e)] = next_value(); });
    }

    // Out of line, so that the common insert into an existing slot stays
    // small enough to be inlined into the systems' loops.
    KESTRIX_NEVER_INLINE void grow_to(std::size_t length) {
        values_.resize(length);
        membership_.grow_to(length);
        if constexpr (keyed) sets_.grow_to(length);
    }

    bool in_range(Entity e) const { return e >= 0 && static_cast<std::size_t>(e) < values_.size(); }

    void assert_not_walked() const {
#ifndef NDEBUG
        assert(walks_.count == 0 && "a storage being walked neither gains nor loses a member");
#endif
    }

#ifndef NDEBUG
    // Walks under way over this storage. A copy of the storage starts with
    // none; a storage is never assigned over while it is walked.
    struct WalkCount {
        int count = 0;
        WalkCount() = default;
        WalkCount(const WalkCount&) {}
        WalkCount& operator=(const WalkCount&) {
            assert(count == 0 && "a storage being walked is not assigned over");
            return *this;
        }
    };
#endif

    struct NoSets {};

    std::vector<Slot> values_;
    Selection membership_;
    [[no_unique_address]] std::conditional_t<keyed, ValueSets, NoSets> sets_;
#ifndef NDEBUG
    // Debug builds only, so that release builds pay nothing for the check.
    mutable WalkCount walks_;
#endif
};

/// The storage of T kept as T declares: a template of one parameter, as the
/// catalogue's tuple wants.
template <class T>
using DeclaredStorage = ComponentStorage<T>;
