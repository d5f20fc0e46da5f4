/*
 * Builds a repeatable crowd of ships and shots, then moves it one frame per call. Shots advance
 * from their previous position while ships are placed from the frame number, using the centre and
 * phase remembered in the scene.
 */
#include "late_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// A fixed sequence of numbers in [0, 1), so every run draws the same scene.
struct Uniform {
    std::uint64_t state = 0x9e3779b97f4a7c15u;
    float next() {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<float>(state >> 40) / static_cast<float>(1u << 24);
    }
};

}  // namespace

LateScene populate_late_scene(World& world, int ships, int shots) {
    Uniform u;
    LateScene scene;
    const Sprite ship = Sprite{}.set_texture("enemy3.png");
    const Sprite shot = Sprite{}.set_texture("orange-ball.png");
    const int total = ships + shots;
    for (int i = 0; i < total; ++i) {
        const Entity e = create_entity(world);
        // The scaled index steps up exactly `ships` times over the loop, which spreads ships
        // evenly among shots: with 1 ship and 2 shots the quotients run 0, 0, 0, 1, so the third
        // entity is the ship.
        const bool is_ship = static_cast<long long>(i) * ships / std::max(total, 1) !=
                             static_cast<long long>(i + 1) * ships / std::max(total, 1);
        if (is_ship) {
            const float y = 350.0f + (u.next() - 0.5f) * 600.0f;
            world.insert(e, ship);
            world.insert(e, Body{900.0f + 100.0f * u.next(), y, 0.0f, 0.0f});
            scene.ships.push_back(LateScene::Swing{e, y, 6.2831853f * u.next()});
        } else {
            world.insert(e, shot);
            world.insert(e, Body{-80.0f + 1080.0f * u.next(), 700.0f * u.next(), -200.0f, 0.0f});
        }
    }
    return scene;
}

void move_late_scene(World& world, const LateScene& scene, int frame) {
    // This visits ships too, but their zero speed and x of at least 900 leave them in place. A
    // shot moves 200 / 60, about 3.3, per call.
    world.each<Body>([](Entity, Body& body) {
        body.x = body.x + body.vx / 60.0f;
        if (body.x < -80.0f) body.x = body.x + 1080.0f;
    });
    for (const LateScene::Swing& s : scene.ships) {
        world.find<Body>(s.entity)->y =
            s.centre_y + 50.0f * std::sin(s.phase + static_cast<float>(frame) * 0.05f);
    }
}
