#include "frame.h"

#include <cstdio>
#include <limits>
#include <stdexcept>

#include "level_gen/level.h"
#include "platform/platform.h"
#include "render/sprites.h"
#include "render/status.h"
#include "systems/collision.h"
#include "systems/cull.h"
#include "systems/death.h"
#include "systems/firing.h"
#include "systems/keyboard_control.h"
#include "systems/motion.h"
#include "systems/regen_cooldown.h"
#include "systems/upgrade_install.h"
#include "window_size.h"

void start_up(World& world) {
    SetConfigFlags(FLAG_WINDOW_RESIZABLE);
    InitWindow(start_screen.width, start_screen.height, "Kestrix");
    InitAudioDevice();
    SetTargetFPS(60);
    // Generating the level loads every texture and sound, so it comes after
    // the window and the audio device exist.
    world.schedule = generate_level();
    // A storage that outgrows its room moves all it holds at once: late in
    // the level, during a volley, that pass took 2 ms instead of 0.1.
    reserve_entities(world, level_entity_room);
}

namespace {

void spawn_scheduled(World& world) {
    const std::uint64_t n = world.frame_number;
    if (!world.schedule) return;
    auto groups = world.schedule->remove(n);
    if (!groups) return;
    std::printf("Spawning on frame %llu\n", static_cast<unsigned long long>(n));
    std::fflush(stdout);
    for (const SpawnGroup& group : *groups) spawn_group(group, world);
}

void advance_frame_number(World& world) {
    if (world.frame_number == std::numeric_limits<std::uint64_t>::max()) {
        throw std::overflow_error("frame number overflow");
    }
    ++world.frame_number;
}

}  // namespace

void update(World& world, const UpdateInput& input) {
    world.input = input;
    spawn_scheduled(world);
    advance_frame_number(world);

    keyboard_control_system(world);  // 1: W A S D, and the space bar's markers
    vertical_wave_system(world);     // 2
    horizontal_wave_system(world);   // 3
    upgrade_install_system(world);   // 4: reads HoldingFire set by 1
    stop_at_x_system(world);         // 5: before integration, so a stop takes effect at once
    motion_system(world);            // 6
    cull_system(world);              // 7: ends with the removal step
    collision_system(world);         // 8: contact rules; ends with the removal step
    countdown_system(world);         // 9: ends with the removal step
    death_system(world);             // 10: shields lowered by 8; ends with the removal step
    shield_regen_system(world);      // 11
    cooldown_system(world);          // 12: just before firing, which fires at 0
    firing_system(world);            // 13: new shots first move in the next update
    removal_step(world);             // 14: no update ends with anything condemned
}

void draw(const World& world) {
    draw_sprites(world);
    draw_status(world);  // on top of the sprites
}

void frame_pass(World& world, const UpdateInput& input) {
    frame_pass(world, input, [](const char*) { return true; });
}

namespace {

void draw_centre_label(const char* label) {
    const Vector2 size = MeasureText(label);
    const int x = (GetScreenWidth() - static_cast<int>(size.x)) / 2;
    const int y = (GetScreenHeight() - static_cast<int>(size.y)) / 2;
    DrawText(label, x, y, WHITE);
}

}  // namespace

void draw_frame(const World& world, const char* label) {
    ClearBackground(BLACK);  // records the colour; BeginDrawing clears with it
    BeginDrawing();
    DrawFPS(3, 3);
    draw(world);
    if (label != nullptr) draw_centre_label(label);
    EndDrawing();
}

void draw_pass(World& world) {
    draw_frame(world);
    cycle_icon_numbers(world);
}
