/*
 * Looks for contradictions in an entity store and describes the first one found in a line of text.
 * The checks run in a fixed order and stop at the first problem. Comparisons between sets of
 * entities work on 64 flags at a time, and an entity number is worked out only once a word shows a
 * mismatch.
 */
#include "invariants.h"

#include <bit>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace sim {

namespace {

// The lowest number in both sets, or nothing.
std::optional<std::size_t> first_of_both(const Selection& a, const Selection& b) {
    for (std::size_t w = 0; w < a.word_count(); ++w) {
        const std::uint64_t both = a.word(w) & b.word(w);
        // The lowest set bit gives the position within the word: bit 3 of word 1 is entity 64 + 3
        // = 67.
        if (both != 0) return w * 64 + static_cast<std::size_t>(std::countr_zero(both));
    }
    return std::nullopt;
}

std::optional<std::string> check_kill_list(const World& world) {
    if (world.kill_list.empty()) return std::nullopt;
    return "the kill list holds " + std::to_string(world.kill_list.size()) + " entities (first " +
           std::to_string(world.kill_list.front()) + ")";
}

std::optional<std::string> check_free_entities(const World& world) {
    // A negative `next_entity` would turn into a huge size when cast, so it is clamped to zero;
    // every free number then fails the range check below.
    Selection free(static_cast<std::size_t>(std::max<Entity>(world.next_entity, 0)));
    for (Entity e : world.free_entities) {
        // This must come before the lookup in `free`, which has only `next_entity` flags.
        if (e < 0 || e >= world.next_entity) {
            return "free entity " + std::to_string(e) + " is not below next_entity " +
                   std::to_string(world.next_entity);
        }
        // The set built for the comparison below also serves to spot duplicates: a flag already
        // set means the number came earlier in the list.
        if (free[static_cast<std::size_t>(e)]) return "free entity " + std::to_string(e) + " is listed twice";
        free.set(static_cast<std::size_t>(e), true);
    }
    // Against each storage's flags a word at a time: the free list can run to
    // thousands of numbers.
    std::optional<std::string> problem;
    for_each_component_type([&]<class T>() {
        // The lambda cannot end the iteration, so the remaining types return at once and the first
        // problem is kept.
        if (problem) return;
        if (auto e = first_of_both(free, world.holders<T>())) {
            problem = "free entity " + std::to_string(*e) + " holds a " + std::string(T::name);
        }
    });
    return problem;
}

std::optional<std::string> check_storages(const World& world) {
    std::optional<std::string> problem;
    world.each_storage([&](const auto& storage) {
        using T = typename std::decay_t<decltype(storage)>::Value;
        // The guard keeps a later storage from overwriting the first problem, even with an empty
        // result.
        if (!problem) problem = check_storage_flags(T::name, storage);
    });
    return problem;
}

// The motion and death systems take a Body for granted on these.
template <class T>
std::optional<std::string> check_needs_body(const World& world) {
    const Selection& holders = world.holders<T>();
    const Selection& bodies = world.holders<Body>();
    for (std::size_t w = 0; w < holders.word_count(); ++w) {
        // Keeps the entities that hold a T and lack a Body: holders 0110 and bodies 0010 leave
        // 0100, so entity 2 is reported when this is word 0.
        const std::uint64_t without_body = holders.word(w) & ~bodies.word(w);
        if (without_body == 0) continue;
        const std::size_t e = w * 64 + static_cast<std::size_t>(std::countr_zero(without_body));
        return "entity " + std::to_string(e) + " has a " + std::string(T::name) + " but no Body";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> check_invariants(const World& world) {
    if (auto p = check_kill_list(world)) return p;
    if (auto p = check_free_entities(world)) return p;
    if (auto p = check_storages(world)) return p;
    if (auto p = check_needs_body<Shield>(world)) return p;
    if (auto p = check_needs_body<VerticalWave>(world)) return p;
    if (auto p = check_needs_body<HorizontalWave>(world)) return p;
    if (auto p = check_needs_body<StopAtX>(world)) return p;
    return std::nullopt;
}

}  // namespace sim
