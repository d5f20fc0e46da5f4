#pragma once
// Control and inspection of the headless back end. Only programs linked with
// kestrix_platform_headless (the tests, kestrix-sim, the benchmarks) may use
// this header. The headless back end opens no window and no audio device and
// prints nothing on standard output. SetWindowSize sets the screen size.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace headless {

/// Sets what GetScreenWidth and GetScreenHeight return (1300 x 750 at start).
void set_screen_size(int width, int height);

/// Exactly `keys` are held from now on, as read_input_sample reports them.
void set_keys_down(const std::vector<int>& keys);
inline void set_keys_down(std::initializer_list<int> keys) { set_keys_down(std::vector<int>(keys)); }

/// Makes WindowShouldClose return true from now on (false at start).
void request_close(bool close);

/// What the next take_pause_controls returns (once; nothing after).
void set_pause_controls(const PauseControls& controls);

/// What the next take_replay_controls returns (once; nothing after).
void set_replay_controls(const ReplayControls& controls);

/// The texts drawn with DrawText since the last BeginDrawing.
const std::vector<std::string>& texts_drawn();

/// One recorded draw call.
struct DrawCall {
    enum class Kind { texture, rectangle, rectangle_lines, fps };
    Kind kind;
    Texture2D texture;  // texture draws only
    Rectangle source;   // texture draws only
    Rectangle dest;     // texture draws: destination; rectangles: the rectangle; fps: x, y
    Color color;        // tint or fill colour
};

/// The draw calls made since the last BeginDrawing (or since the start).
const std::vector<DrawCall>& draw_calls();
void clear_draw_calls();
/// Whether draw calls are recorded (on at start). A long run that never
/// reads them turns recording off to keep it from costing time.
void set_draw_recording(bool on);

/// File names of the sounds played (source not 0) since the last clear_sounds.
const std::vector<std::string>& sounds_played();
void clear_sounds();

/// How many times LoadTexture or LoadSound was called for this exact name.
int load_count(const std::string& file_name);

/// Where a sound with this source came from ("" for source 0 or unknown).
std::string sound_file(Sound sound);

}  // namespace headless
