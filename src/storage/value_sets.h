#pragma once
// Entity numbers sorted into one set per value, kept beside a storage.

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "storage/selection.h"

/// The holders of a component sorted by a key of its value (a Team's team),
/// so that which keys a whole set of entities holds costs a few word
/// operations instead of a look-up per entity. Kept by the storage on every
/// insert and remove.
class ValueSets {
public:
    struct Entry {
        std::int32_t key;
        Selection holders;  ///< may be empty once every holder is gone
    };

    ValueSets() = default;
    /// Sets kept apart and put back (a keyframe): `entries` in the order
    /// entries() gave them, each set `length` long.
    ValueSets(std::vector<Entry> entries, std::size_t length)
        : entries_(std::move(entries)), length_(length) {}

    void add(std::int32_t key, std::size_t i) { entry_for(key).holders.set(i, true); }
    void take(std::int32_t key, std::size_t i) { entry_for(key).holders.set(i, false); }
    /// Every set, one per key ever added, in the order the keys first came.
    std::span<const Entry> entries() const { return entries_; }
    /// Grows every set to the storage's length.
    void grow_to(std::size_t length) {
        length_ = length;
        for (Entry& e : entries_) e.holders.grow_to(length);
    }

private:
    Entry& entry_for(std::int32_t key) {
        for (Entry& e : entries_) {
            if (e.key == key) return e;
        }
        return entries_.emplace_back(Entry{key, Selection(length_)});
    }

    std::vector<Entry> entries_;
    std::size_t length_ = 0;
};
