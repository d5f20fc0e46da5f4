// The headless back end: no window, no audio device, nothing printed. The
// caller sets the screen size and the keys; draws and sounds are recorded.

#include "platform/headless.h"

#include "platform/headless/file_probe.h"
#ifndef KESTRIX_HEADLESS_WITHOUT_SDL
#include <SDL.h>
#include <SDL_image.h>
#endif

#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include "common/window_size.h"
#include "platform/asset_path.h"

namespace {

// Everything the back end remembers between calls, one instance for the whole process. Nothing
// here locks, so calls from several threads need their own ordering.
struct State {
    std::string asset_folder;  // empty: names as given, from the working directory
    int width = start_screen.width;
    int height = start_screen.height;
    std::set<int> keys_now;
    bool close = false;
    PauseControls pause_controls;
    ReplayControls replay_controls;
    std::vector<std::string> texts;
    std::vector<headless::DrawCall> draws;
    std::vector<std::string> sounds;
    std::map<std::string, int> loads;
    std::unordered_map<std::uint32_t, std::string> sound_files;
    // Both counters start at 1 because 0 is the mark of a failed load.
    std::uint32_t next_texture_id = 1;
    std::uint32_t next_sound_source = 1;
};

// Outside State: every sprite's draw reads it, and a plain bool is set before
// any code runs, so reading it needs neither the guard of state()'s static
// nor a call.
bool record_draws = true;

// What a file holds, learnt by decoding it: with SDL where the build has it,
// else by reading the file's own structure (the WebAssembly simulator).
#ifdef KESTRIX_HEADLESS_WITHOUT_SDL
std::optional<headless::PictureSize> picture_size(const char* file_name) {
    return headless::png_size(file_name);
}

std::optional<std::int32_t> sound_format(const char* file_name) { return headless::wav_format(file_name); }
#else
// The surface is freed as soon as its size is copied, so a load leaves no pixels behind.
std::optional<headless::PictureSize> picture_size(const char* file_name) {
    SDL_Surface* surface = IMG_Load(file_name);
    if (surface == nullptr) return std::nullopt;
    const headless::PictureSize size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    return size;
}

std::optional<std::int32_t> sound_format(const char* file_name) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(file_name, &spec, &buffer, &length) == nullptr) return std::nullopt;
    // Only the format in `spec` is wanted, and that is a plain value which outlives the sample
    // buffer.
    SDL_FreeWAV(buffer);
    return static_cast<std::int32_t>(spec.format);
}
#endif

// Built on first use, so it is ready even when another file's static initialiser calls in.
State& state() {
    static State s;
    return s;
}

void record(const headless::DrawCall& call) {
    if (record_draws) state().draws.push_back(call);
}

}  // namespace

namespace headless {

void set_screen_size(int width, int height) {
    state().width = width;
    state().height = height;
}

// Replaces the whole set: a key missing from `keys` is released, and duplicates collapse.
void set_keys_down(const std::vector<int>& keys) {
    state().keys_now = std::set<int>(keys.begin(), keys.end());
}

void request_close(bool close) { state().close = close; }

void set_pause_controls(const PauseControls& controls) { state().pause_controls = controls; }

void set_replay_controls(const ReplayControls& controls) { state().replay_controls = controls; }

const std::vector<std::string>& texts_drawn() { return state().texts; }

// A reference to the live list, not a copy: the next BeginDrawing empties what the caller holds.
const std::vector<DrawCall>& draw_calls() { return state().draws; }
void clear_draw_calls() { state().draws.clear(); }
void set_draw_recording(bool on) { record_draws = on; }

const std::vector<std::string>& sounds_played() { return state().sounds; }
void clear_sounds() { state().sounds.clear(); }

// Looks up with find, since operator[] would add an entry for each name merely asked about.
int load_count(const std::string& file_name) {
    auto it = state().loads.find(file_name);
    return it == state().loads.end() ? 0 : it->second;
}

std::string sound_file(Sound sound) {
    auto it = state().sound_files.find(sound.source);
    return it == state().sound_files.end() ? std::string() : it->second;
}

}  // namespace headless

void SetConfigFlags(std::uint8_t) {}
// Overwrites a size set earlier with set_screen_size, so a test that wants another size sets it
// after this call.
void InitWindow(int width, int height, const char*) { headless::set_screen_size(width, height); }
void InitAudioDevice() {}
void SetTargetFPS(int) {}
bool RecordFrameTimes(const char*) { return true; }
bool WindowShouldClose() { return state().close; }
void CloseWindow() {}
int GetScreenWidth() { return state().width; }
int GetScreenHeight() { return state().height; }

void ClearBackground(Color) {}
// A frame's draws and texts stay readable after EndDrawing, until the next frame begins here.
// Sounds are kept across frames and go only with clear_sounds.
void BeginDrawing() {
    state().draws.clear();
    state().texts.clear();
}
void EndDrawing() {}

void DrawFPS(int x, int y) { record({headless::DrawCall::Kind::fps, {}, {}, {x, y, 0, 0}, LIME}); }

// The origin and the rotation are not recorded.
void DrawTexturePro(Texture2D texture, Rectangle source, Rectangle dest, Vector2, float, Color tint) {
    // The recording flag is tested here as well as in record, which spares building a DrawCall for
    // each sprite when recording is off.
    if (texture.id == 0 || !record_draws) return;
    record({headless::DrawCall::Kind::texture, texture, source, dest, tint});
}

void DrawRectangle(int x, int y, int width, int height, Color color) {
    record({headless::DrawCall::Kind::rectangle, {}, {}, {x, y, width, height}, color});
}

void DrawRectangleLines(int x, int y, int width, int height, Color color) {
    record({headless::DrawCall::Kind::rectangle_lines, {}, {}, {x, y, width, height}, color});
}

// Only the game's own keys are looked up; other codes given to set_keys_down are held but never
// reach the sample.
InputSample read_input_sample() {
    const State& s = state();
    InputSample sample;
    for (GameKey key : game_keys) {
        if (s.keys_now.contains(game_key_code(key))) sample.held.add(key);
    }
    sample.screen = ScreenSize{s.width, s.height};
    return sample;
}

// Decodes the picture only to learn its size; no texture is made.
void SetAssetFolder(const char* folder) { state().asset_folder = folder; }

// Each successful load gets a fresh id, even for a name loaded before; a failed one uses up no id.
Texture2D LoadTexture(const char* file_name) {
    State& s = state();
    // Counted before the file is tried and under the name as given, without the asset folder, so
    // failed loads count too.
    ++s.loads[file_name];
    const std::optional<headless::PictureSize> size =
        picture_size(asset_path(s.asset_folder, file_name).c_str());
    if (!size) return Texture2D{0, 0, 0, 0, 0};
    return Texture2D{s.next_texture_id++, size->width, size->height, 1, 7};
}

// Decodes the wave only to check it can be played; nothing is kept.
Sound LoadSound(const char* file_name) {
    State& s = state();
    ++s.loads[file_name];
    const std::optional<std::int32_t> format = sound_format(asset_path(s.asset_folder, file_name).c_str());
    if (!format) return Sound{0, 0, 0};
    const std::uint32_t source = s.next_sound_source++;
    // Remembers the name as given, so that PlaySound and sound_file can report it from the source
    // number alone.
    s.sound_files[source] = file_name;
    return Sound{source, source, *format};
}

void PlaySound(Sound sound) {
    if (sound.source == 0) return;
    State& s = state();
    const std::string& file = s.sound_files[sound.source];
    // Logs one entry per call, so a sound played twice appears twice, in playing order.
    s.sounds.push_back(file);
}

// Keeps the text without its position or colour, and does so even while draw recording is off.
void DrawText(const char* text, int, int, Color) { state().texts.emplace_back(text); }

// Eight by sixteen pixels a character.
Vector2 MeasureText(const char* text) {
    // Counts bytes, so "abc" measures 24 x 16 and a character of two UTF-8 bytes counts as two.
    return Vector2{8.0f * static_cast<float>(std::string(text).size()), 16.0f};
}

void SetWindowSize(int width, int height) { headless::set_screen_size(width, height); }

PauseControls take_pause_controls() {
    // Copied before the reset, so that one set_pause_controls is answered once and later calls get
    // the defaults. The replay controls below work the same way.
    const PauseControls controls = state().pause_controls;
    state().pause_controls = PauseControls{};
    return controls;
}

ReplayControls take_replay_controls() {
    const ReplayControls controls = state().replay_controls;
    state().replay_controls = ReplayControls{};
    return controls;
}

// There is no setter for these, so every call reports the defaults.
SessionControls take_session_controls() { return SessionControls{}; }
