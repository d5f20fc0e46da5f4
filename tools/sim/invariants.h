#pragma once
// The entity store's invariants, checked by kestrix-sim --check after every
// update and every draw.

#include <optional>
#include <string>
#include <string_view>

#include "storage/world.h"

namespace sim {

/// The first broken invariant, described in one line, or nothing:
/// - the kill list is empty;
/// - every free number is in [0, next_entity), listed once, and holds no component;
/// - every storage's presence flags agree with its values;
/// - every entity with a Shield, VerticalWave, HorizontalWave or StopAtX has a Body.
std::optional<std::string> check_invariants(const World& world);

/// Whether a storage's flags agree with its values, in length and slot by
/// slot. Generic so that it also serves storages built to be broken.
template <class Storage>
std::optional<std::string> check_storage_flags(std::string_view name, const Storage& storage) {
    const auto& flags = storage.membership();
    if (flags.size() != storage.length()) {
        return std::string(name) + " storage has " + std::to_string(flags.size()) +
               " presence flags but " + std::to_string(storage.length()) + " value slots";
    }
    for (std::size_t i = 0; i < storage.length(); ++i) {
        const bool has_value = storage.peek(static_cast<Entity>(i)) != nullptr;
        if (flags[i] != has_value) {
            return std::string(name) + " storage slot " + std::to_string(i) +
                   (has_value ? " holds a value but is flagged absent"
                              : " is flagged present but holds no value");
        }
    }
    return std::nullopt;
}

}  // namespace sim
