#pragma once
// How a component type's values are kept, declared by each type beside its
// fields (`static constexpr StoragePolicy storage = ...`), and what each way
// asks of the type.

#include <concepts>
#include <cstdint>
#include <type_traits>

enum class StoragePolicy {
    /// Values side by side as plain data, presence known only from the
    /// storage's membership: a slot left behind by a removal needs no
    /// clearing, and walks over several such storages read them as runs.
    bare,
    /// Each value in a slot of its own that is emptied on removal, so the
    /// shared handles it holds are let go at once.
    owning,
    /// Stored bare, and the holders also kept in one set per key of their
    /// value (`std::int32_t sort_key() const`), so which keys a set of
    /// entities holds costs a few word operations. A value is never changed
    /// in place, since its set would not follow: a new one is inserted.
    by_key,
};

/// The policy a component type declares.
template <class T>
consteval StoragePolicy storage_declared_by() {
    constexpr bool declared = requires {
        { T::storage } -> std::convertible_to<StoragePolicy>;
    };
    static_assert(declared,
                  "a component type declares how it is stored: static constexpr StoragePolicy storage = ...");
    if constexpr (declared) {
        return T::storage;
    } else {
        return StoragePolicy::owning;
    }
}
template <class T>
inline constexpr StoragePolicy declared_storage = storage_declared_by<T>();

/// Whether a type has the key a by_key storage sorts by.
template <class T>
concept HasSortKey = requires(const T& value) {
    { value.sort_key() } -> std::same_as<std::int32_t>;
};

/// Fails to compile, saying why, when T cannot be kept the way `policy` says.
/// The compiler names T in the instantiation that leads here.
template <class T, StoragePolicy policy>
consteval bool meets_storage_policy() {
    static_assert(std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>,
                  "a component type must be copyable: the game's state is copied whole");
    if constexpr (policy == StoragePolicy::bare || policy == StoragePolicy::by_key) {
        static_assert(std::is_trivially_copyable_v<T>,
                      "a component declared bare (or by_key) must be trivially copyable: its slots are "
                      "plain memory, never destroyed, and a removed value is left in place");
        static_assert(std::is_default_constructible_v<T>,
                      "a component declared bare (or by_key) must be default constructible: the storage "
                      "fills the slots of entities that hold none");
    }
    if constexpr (policy == StoragePolicy::by_key) {
        static_assert(HasSortKey<T>,
                      "a component declared by_key needs `std::int32_t sort_key() const`: its holders are "
                      "kept in one set per key");
    }
    return true;
}
