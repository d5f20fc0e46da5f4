#pragma once
// Start-up and one pass of the frame loop, shared by the game and kestrix-sim
// so that both run exactly the same steps in the same order.

#include <functional>

#include "game/game_state.h"
#include "storage/world.h"

/// Opens the window and the audio device, sets 60 frames per second, and
/// stores the generated level's schedule in the state.
void start_up(GameState& state);

/// One update: keeps `input` in the state as what this update reads, spawns
/// the current frame's schedule entry, advances the frame number, then runs
/// the fourteen systems in their fixed order.
void update(GameState& state, const UpdateInput& input);

/// One draw, between BeginDrawing and EndDrawing: sprites, then read-outs.
/// Drawing changes nothing, so a frame can be drawn again at no cost.
void draw(const World& world);

/// A black frame with the frames-per-second counter and the draw, and
/// `label` (when not null) in the middle on top.
void draw_frame(const World& world, const char* label = nullptr);
/// draw_frame with `overlay` called on top of everything, before the frame
/// is presented.
void draw_frame(const World& world, const char* label, const std::function<void()>& overlay);

/// The drawing half of a pass after an update: draw_frame, then the turn of
/// the status icons' entity numbers (cycle_icon_numbers).
void draw_pass(World& world);

/// One pass of the frame loop: update, then draw_pass.
void frame_pass(GameState& state, const UpdateInput& input);

/// frame_pass with a look after each half: after(half) is called with
/// "update", then (if it returned true) with "draw". Returns false as soon as
/// after does, leaving the rest of the pass undone.
template <class After>
bool frame_pass(GameState& state, const UpdateInput& input, After&& after) {
    update(state, input);
    if (!after("update")) return false;
    draw_pass(state.world);
    return after("draw");
}
