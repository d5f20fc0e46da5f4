#include "systems/cull.h"

#include "platform/platform.h"

namespace {

constexpr float left_edge = -80.0f;
constexpr float right_overshoot = 120.0f;

}  // namespace

void cull_system(World& world) {
    const Selection markers =
        unite(world.storage<CullLeft>().membership_copy(), world.storage<CullRight>().membership());
    const Selection selection = intersect(world.storage<Body>().membership_copy(), markers);
    selection.for_each([&](Entity e) {
        const float x = world.peek<Body>(e)->x;
        // Written so that a NaN position compares false and is never culled.
        if (world.has<CullLeft>(e) && left_edge > x) world.kill_list.push_back(e);
        if (world.has<CullRight>(e) && x > static_cast<float>(GetScreenWidth()) + right_overshoot) {
            world.kill_list.push_back(e);
        }
    });
    // Culled entities must be gone before collisions are looked for.
    removal_step(world);
}
