#pragma once
// Start-up, one update and one draw, shared by every program (the game, the
// page, kestrix-sim) so that all run exactly the same steps in the same
// order.

#include <functional>

#include "game/game_state.h"
#include "game/update_output.h"
#include "storage/world.h"

/// Opens the window and the audio device, sets 60 frames per second, and
/// stores the generated level's schedule in the state.
void start_up(GameState& state);

/// One update: keeps `input` in the state as what this update reads, spawns
/// the current frame's schedule entry, advances the frame number, runs the
/// fourteen systems in their fixed order, then turns the status icons'
/// entity numbers. A plain function of the state and the input: it calls no
/// platform function, and what it makes for the outside (the sounds started,
/// the entry spawned) it returns for the caller to act on.
UpdateOutput update(GameState& state, const UpdateInput& input);

/// One draw, between BeginDrawing and EndDrawing: sprites, then read-outs.
/// Drawing changes nothing, so a frame can be drawn again at no cost.
void draw(const World& world);

/// A black frame with the frames-per-second counter and the draw, and
/// `label` (when not null) in the middle on top.
void draw_frame(const World& world, const char* label = nullptr);
/// draw_frame with `overlay` called on top of everything, before the frame
/// is presented.
void draw_frame(const World& world, const char* label, const std::function<void()>& overlay);
