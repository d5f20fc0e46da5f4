#include "game/frame.h"

#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>

#include "common/window_size.h"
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

void start_up(GameState& state) {
    SetConfigFlags(FLAG_WINDOW_RESIZABLE);
    InitWindow(start_screen.width, start_screen.height, "Kestrix");
    InitAudioDevice();
    SetTargetFPS(60);
    // Generating the level loads every texture and sound, so it comes after
    // the window and the audio device exist.
    state.schedule = std::make_shared<const SpawnSchedule>(generate_level());
    // A storage that outgrows its room moves all it holds at once, in the
    // middle of whatever pass added the entity (docs/performance.md).
    reserve_entities(state.world, level_entity_room);
    state.vertical_wave_samples.reserve(level_entity_room);
    state.horizontal_wave_samples.reserve(level_entity_room);
}

namespace {

// Spawns the current frame's entry; returns the frame when it had one.
std::optional<std::uint64_t> spawn_scheduled(GameState& state) {
    const std::uint64_t n = state.frame_number;
    if (!state.schedule) return std::nullopt;
    // The frame number only grows, so each entry is spawned once.
    const auto entry = state.schedule->entries().find(n);
    if (entry == state.schedule->entries().end()) return std::nullopt;
    for (const SpawnGroup& group : entry->second) spawn_group(group, state.world);
    return n;
}

void advance_frame_number(GameState& state) {
    if (state.frame_number == std::numeric_limits<std::uint64_t>::max()) {
        throw std::overflow_error("frame number overflow");
    }
    ++state.frame_number;
}

}  // namespace

UpdateOutput update(GameState& state, const UpdateInput& input) {
    UpdateOutput out;
    state.input = input;
    out.spawned_frame = spawn_scheduled(state);
    advance_frame_number(state);

    World& world = state.world;
    StartedSounds& sounds = out.sounds;  // the rules note the sounds they start, in order

    keyboard_control_system(world, input);                         // 1: W A S D, and the space bar's markers
    vertical_wave_system(world, state.vertical_wave_samples);      // 2
    horizontal_wave_system(world, state.horizontal_wave_samples);  // 3
    upgrade_install_system(world, sounds);                         // 4: reads HoldingFire set by 1
    stop_at_x_system(world);                        // 5: before integration, so a stop takes effect at once
    motion_system(world);                           // 6
    cull_system(world, input.screen);               // 7: ends with the removal step
    collision_system(world, input.screen, sounds);  // 8: contact rules; ends with the removal step
    countdown_system(world, sounds);                // 9: ends with the removal step
    death_system(world, sounds);                    // 10: shields lowered by 8; ends with the removal step
    shield_regen_system(world);                     // 11
    cooldown_system(world);                         // 12: just before firing, which fires at 0
    firing_system(world, sounds);                   // 13: new shots first move in the next update
    removal_step(world);                            // 14: no update ends with anything condemned
    // Last, after the removal step: the draw of the read-outs once spawned
    // each pending upgrade's icon as an entity and removed it again, after
    // every update. The numbers later spawns receive, and so the whole level,
    // follow from that turn, so the update takes and gives back the numbers
    // exactly as it did, and drawing changes nothing.
    cycle_icon_numbers(world);
    return out;
}

void draw(const World& world) {
    draw_sprites(world);
    draw_status(world);  // on top of the sprites
}

namespace {

void draw_centre_label(const char* label) {
    const Vector2 size = MeasureText(label);
    const int x = (GetScreenWidth() - static_cast<int>(size.x)) / 2;
    const int y = (GetScreenHeight() - static_cast<int>(size.y)) / 2;
    DrawText(label, x, y, WHITE);
}

}  // namespace

void draw_frame(const World& world, const char* label) { draw_frame(world, label, {}); }

void draw_frame(const World& world, const char* label, const std::function<void()>& overlay) {
    ClearBackground(BLACK);  // records the colour; BeginDrawing clears with it
    BeginDrawing();
    DrawFPS(3, 3);
    draw(world);
    if (label != nullptr) draw_centre_label(label);
    if (overlay) overlay();
    EndDrawing();
}
