#include "systems/cull.h"

namespace {

constexpr float left_edge = -80.0f;
constexpr float right_overshoot = 120.0f;

// Condemns the marked entities with a Body whose x is `beyond` the edge.
// The removal step sorts the condemned, so the two sides may come in turn.
template <class Marker, class Beyond>
void cull_beyond(World& world, Beyond beyond) {
    world.each<Marker, Body>([&](Entity e, const Marker&, const Body& body) {
        if (beyond(body.x)) [[unlikely]]
            world.kill_list.push_back(e);
    });
}

}  // namespace

void cull_system(World& world, ScreenSize screen) {
    // The screen cannot change while the system runs: read it once, not once
    // for each of thousands of shots.
    const float right_edge = static_cast<float>(screen.width) + right_overshoot;
    // Written so that a NaN position compares false and is never culled.
    cull_beyond<CullLeft>(world, [](float x) { return left_edge > x; });
    cull_beyond<CullRight>(world, [&](float x) { return x > right_edge; });
    // Culled entities must be gone before collisions are looked for.
    removal_step(world);
}
