#pragma once
// The render benchmarks' scene: a late-level population drawn through the
// game's own draw. It is the idle level's worst case: the third-kind ships
// that stop near x 900 to 1000 and are never culled, swinging over the
// screen's height, and the orange shots of their volleys spread between the
// left cull line and the ships, interleaved in entity order as reused
// numbers leave them. Every run builds and moves the same scene.

#include <vector>

#include "storage/world.h"

struct LateScene {
    struct Swing {
        Entity entity;
        float centre_y;
        float phase;
    };
    std::vector<Swing> ships;
};

/// Adds `ships` ships and `shots` shots to `world` (the late level has about
/// 1000 and 9800).
LateScene populate_late_scene(World& world, int ships, int shots);

/// Moves the scene to frame `frame`: shots fly left and come back in at the
/// ships; ships swing up and down.
void move_late_scene(World& world, const LateScene& scene, int frame);
