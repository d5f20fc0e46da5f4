#pragma once
// The game pad as game keys: the D-pad and the left stick move like W A S D,
// the fire buttons (the south face button by default) and the right trigger
// fire like the space bar.

#include <cstdint>

#include "input/update_input.h"

/// One pad's controls as the game reads them; axes as SDL reports them
/// (sticks -32768 to 32767, y growing downwards; triggers 0 to 32767).
struct PadState {
    bool dpad_up = false;
    bool dpad_down = false;
    bool dpad_left = false;
    bool dpad_right = false;
    bool south = false;
    std::int16_t left_x = 0;
    std::int16_t left_y = 0;
    std::int16_t right_trigger = 0;
};

/// A stick counts as pushed beyond about a quarter of its travel.
inline constexpr int stick_dead_zone = 8192;
/// The trigger fires beyond about a quarter of its travel.
inline constexpr int trigger_threshold = 8192;

/// The keys the pad holds, the stick counting beyond `dead_zone`. Inline:
/// the platform back ends, linked after the core, use it.
inline KeySet pad_keys(const PadState& pad, int dead_zone = stick_dead_zone) {
    KeySet keys;
    if (pad.dpad_up || pad.left_y < -dead_zone) keys.add(GameKey::w);
    if (pad.dpad_down || pad.left_y > dead_zone) keys.add(GameKey::s);
    if (pad.dpad_left || pad.left_x < -dead_zone) keys.add(GameKey::a);
    if (pad.dpad_right || pad.left_x > dead_zone) keys.add(GameKey::d);
    if (pad.south || pad.right_trigger > trigger_threshold) keys.add(GameKey::space);
    return keys;
}
