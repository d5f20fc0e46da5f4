#pragma once
// The entity store's invariants, checked by kestrix-sim --check after every
// update and every draw.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "presence.h"
#include "storage/world.h"

namespace sim {

/// The first broken invariant, described in one line, or nothing:
/// - the kill list is empty;
/// - every free number is in [0, next_entity), listed once, and holds no component;
/// - every storage's presence flags agree with its values where those are optionals;
/// - every entity with a Shield, VerticalWave, HorizontalWave or StopAtX has a Body.
std::optional<std::string> check_invariants(const World& world);

/// The first slot whose optional disagrees with its presence flag, if any.
template <class T>
std::optional<std::string> first_disagreement(std::string_view name, std::span<const std::optional<T>> slots,
                                              const Selection& flags) {
    // A word of 64 slots at a time, straight from the slots: the check runs
    // after every update and every draw, over every slot of every storage.
    for (std::size_t w = 0; w * 64 < slots.size(); ++w) {
        const std::size_t end = std::min<std::size_t>(64, slots.size() - w * 64);
        const std::uint64_t present = presence_word(slots.data() + w * 64, end);
        const std::uint64_t wrong = present ^ flags.word(w);
        if (wrong == 0) continue;
        const std::uint64_t i = w * 64 + static_cast<std::uint64_t>(std::countr_zero(wrong));
        const bool has_value = ((present >> std::countr_zero(wrong)) & 1u) != 0;
        return std::string(name) + " storage slot " + std::to_string(i) +
               (has_value ? " holds a value but is flagged absent"
                          : " is flagged present but holds no value");
    }
    return std::nullopt;
}

/// Whether a storage's flags agree with its values, in length and slot by
/// slot. Generic so that it also serves storages built to be broken.
template <class Storage>
std::optional<std::string> check_storage_flags(std::string_view name, const Storage& storage) {
    const auto& flags = storage.membership();
    if (flags.size() != storage.length()) {
        return std::string(name) + " storage has " + std::to_string(flags.size()) + " presence flags but " +
               std::to_string(storage.length()) + " value slots";
    }
    // Bare values have no presence of their own to disagree with the flags.
    if constexpr (requires { storage.slots(); }) {
        return first_disagreement(name, storage.slots(), flags);
    }
    return std::nullopt;
}

}  // namespace sim
