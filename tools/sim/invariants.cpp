#include "invariants.h"

#include <array>
#include <vector>

namespace sim {

namespace {

constexpr std::array<const char*, 19> component_names = {
    "Sprite",  "Body",          "CollisionRadius", "PlayerControl", "Damage",
    "Shield",  "CullLeft",      "CullRight",       "Upgrade",       "UpgradeBay",
    "Weapon",  "Firing",        "VerticalWave",    "HorizontalWave", "Team",
    "HoldingFire", "DeathEffect", "StopAtX",       "Countdown"};

std::optional<std::string> check_kill_list(const World& world) {
    if (world.kill_list.empty()) return std::nullopt;
    return "the kill list holds " + std::to_string(world.kill_list.size()) +
           " entities (first " + std::to_string(world.kill_list.front()) + ")";
}

std::optional<std::string> check_free_entities(const World& world) {
    std::vector<bool> seen(static_cast<std::size_t>(std::max<Entity>(world.next_entity, 0)), false);
    for (Entity e : world.free_entities) {
        if (e < 0 || e >= world.next_entity) {
            return "free entity " + std::to_string(e) + " is not below next_entity " +
                   std::to_string(world.next_entity);
        }
        if (seen[static_cast<std::size_t>(e)]) return "free entity " + std::to_string(e) + " is listed twice";
        seen[static_cast<std::size_t>(e)] = true;
    }
    std::optional<std::string> problem;
    std::size_t index = 0;
    for_each_component_type([&]<class T>() {
        const char* name = component_names[index++];
        if (problem) return;
        for (Entity e : world.free_entities) {
            if (world.has<T>(e)) {
                problem = "free entity " + std::to_string(e) + " holds a " + name;
                return;
            }
        }
    });
    return problem;
}

std::optional<std::string> check_storages(const World& world) {
    std::optional<std::string> problem;
    std::size_t index = 0;
    for_each_component_type([&]<class T>() {
        const char* name = component_names[index++];
        if (!problem) problem = check_storage_flags(name, world.storage<T>());
    });
    return problem;
}

// The motion and death systems take a Body for granted on these.
template <class T>
std::optional<std::string> check_needs_body(const World& world, const char* name) {
    std::optional<std::string> problem;
    const Selection holders = world.select<T>();
    for (std::size_t i = 0; i < holders.size() && !problem; ++i) {
        const auto e = static_cast<Entity>(i);
        if (holders[i] && !world.has<Body>(e)) {
            problem = "entity " + std::to_string(e) + " has a " + name + " but no Body";
        }
    }
    return problem;
}

}  // namespace

std::optional<std::string> check_invariants(const World& world) {
    if (auto p = check_kill_list(world)) return p;
    if (auto p = check_free_entities(world)) return p;
    if (auto p = check_storages(world)) return p;
    if (auto p = check_needs_body<Shield>(world, "Shield")) return p;
    if (auto p = check_needs_body<VerticalWave>(world, "VerticalWave")) return p;
    if (auto p = check_needs_body<HorizontalWave>(world, "HorizontalWave")) return p;
    if (auto p = check_needs_body<StopAtX>(world, "StopAtX")) return p;
    return std::nullopt;
}

}  // namespace sim
