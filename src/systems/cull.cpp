#include "systems/cull.h"

#include <cstddef>

#include "platform/platform.h"

namespace {

constexpr float left_edge = -80.0f;
constexpr float right_overshoot = 120.0f;

}  // namespace

void cull_system(World& world) {
    const Selection markers =
        unite(world.storage<CullLeft>().membership_copy(), world.storage<CullRight>().membership());
    const Selection selection = intersect(world.storage<Body>().membership_copy(), markers);
    // The screen cannot change while the system runs: read it once, not once
    // for each of thousands of shots.
    const float right_edge = static_cast<float>(GetScreenWidth()) + right_overshoot;
    const Selection& left_culled = world.storage<CullLeft>().membership();
    const Selection& right_culled = world.storage<CullRight>().membership();
    selection.for_each([&](Entity e) {
        const float x = world.peek<Body>(e)->x;
        const auto i = static_cast<std::size_t>(e);
        // Written so that a NaN position compares false and is never culled.
        if (left_culled[i] && left_edge > x) world.kill_list.push_back(e);
        if (right_culled[i] && x > right_edge) world.kill_list.push_back(e);
    });
    // Culled entities must be gone before collisions are looked for.
    removal_step(world);
}
