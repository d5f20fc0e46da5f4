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

#include "common/compiler.h"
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

/// Component types stored as bare values side by side, with presence known
/// only from the storage's membership: plain data that owns nothing, so a
/// slot left behind by a removal needs no clearing. Other types (those with
/// shared handles) keep each value in an optional, emptied on removal so the
/// handles are let go at once.
template <class T>
concept StoredBare = std::is_trivially_copyable_v<T> && std::is_default_constructible_v<T>;

/// One storage per component type: a list of values (see StoredBare) and a
/// parallel list of presence flags, both indexed directly by Entity, and for
/// a SortedByValue type its holders' sets. The lists only ever grow; removing
/// a component clears its flag.
template <class T>
class ComponentStorage {
    using Slot = std::conditional_t<StoredBare<T>, T, std::optional<T>>;

public:
    /// Makes e hold `value`; returns what e held before (maybe nothing).
    std::optional<T> insert(Entity e, T value) {
        const std::size_t i = static_cast<std::size_t>(e);
        if (i >= values_.size()) [[unlikely]]
            grow_to(i + 1);
        std::optional<T> previous = take_out(i);
        if constexpr (SortedByValue<T>) sets_.add(value.sort_key(), i);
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
        const std::size_t i = static_cast<std::size_t>(e);
        std::optional<T> previous = take_out(i);
        membership_.set(i, false);
        return previous;
    }

    /// A copy of e's component, or nothing: for snapshots and checks. Rules
    /// read through peek and change through edit, which copy nothing.
    std::optional<T> get(Entity e) const {
        if (!has(e)) return std::nullopt;
        return value_in(values_[static_cast<std::size_t>(e)]);
    }

    /// Read-only view of e's component without copying it, or nullptr. The
    /// pointer is valid until the next insert into this storage.
    const T* peek(Entity e) const { return has(e) ? &held(e) : nullptr; }

    /// e's component where it is stored, to read and change in place, or
    /// nullptr. The pointer is valid until the next insert into this storage.
    T* edit(Entity e) requires(!SortedByValue<T>) { return has(e) ? &held(e) : nullptr; }

    /// e's component where it is stored, for an e known to hold one (taken
    /// from this storage's membership, or a selection within it): the loops
    /// over thousands of entities pay for no checks. Valid until the next
    /// insert into this storage.
    const T& held(Entity e) const {
        assert(has(e));
        return value_in(values_[static_cast<std::size_t>(e)]);
    }
    T& held(Entity e) requires(!SortedByValue<T>) {
        assert(has(e));
        return value_in(values_[static_cast<std::size_t>(e)]);
    }

    /// For a run of members from e on (Selection::for_each_run): where e's
    /// value is stored, with e + i's at [i]. Only bare values lie side by
    /// side, so only their storages offer it.
    const T* run_from(Entity e) const requires(StoredBare<T>) { return &held(e); }
    T* run_from(Entity e) requires(StoredBare<T>) { return &held(e); }

    bool has(Entity e) const { return in_range(e) && membership_[static_cast<std::size_t>(e)]; }

    /// Every slot, holding a value or not, indexed by Entity: for checks
    /// that the optionals agree with the flags.
    std::span<const std::optional<T>> slots() const requires(!StoredBare<T>) { return values_; }

    Selection membership_copy() const { return membership_; }
    const Selection& membership() const { return membership_; }

    std::size_t length() const { return values_.size(); }

    /// The holders sorted by key, for SortedByValue types.
    const ValueSets& value_sets() const requires SortedByValue<T> { return sets_; }

private:
    // The value in a slot that holds one; const follows the slot.
    template <class S>
    static auto& value_in(S& slot) {
        if constexpr (StoredBare<T>) {
            return slot;
        } else {
            return *slot;
        }
    }

    // The value at i if i is present (and, for a SortedByValue type, out of
    // its set), leaving the slot free: emptied where it is an optional.
    std::optional<T> take_out(std::size_t i) {
        if (!membership_[i]) return std::nullopt;
        if constexpr (SortedByValue<T>) sets_.take(value_in(values_[i]).sort_key(), i);
        if constexpr (StoredBare<T>) {
            return values_[i];
        } else {
            return std::exchange(values_[i], std::nullopt);
        }
    }

    // Out of line, so that the common insert into an existing slot stays
    // small enough to be inlined into the systems' loops.
    KESTRIX_NEVER_INLINE void grow_to(std::size_t length) {
        values_.resize(length);
        membership_.grow_to(length);
        if constexpr (SortedByValue<T>) sets_.grow_to(length);
    }

    bool in_range(Entity e) const { return e >= 0 && static_cast<std::size_t>(e) < values_.size(); }

    struct NoSets {};

    std::vector<Slot> values_;
    Selection membership_;
    [[no_unique_address]] std::conditional_t<SortedByValue<T>, ValueSets, NoSets> sets_;
};
