// The headless back end: no window, no audio device, nothing printed. The
// caller sets the screen size and the keys; draws and sounds are recorded.

#include "platform/headless.h"

#include <SDL.h>
#include <SDL_image.h>

#include <map>
#include <set>
#include <unordered_map>

#include "platform/asset_path.h"
#include "window_size.h"

namespace {

struct State {
    std::string asset_folder;  // empty: names as given, from the working directory
    int width = start_screen.width;
    int height = start_screen.height;
    std::set<int> keys_now;
    bool close = false;
    std::vector<headless::DrawCall> draws;
    std::vector<std::string> sounds;
    std::function<void(const std::string&)> listener;
    std::map<std::string, int> loads;
    std::unordered_map<std::uint32_t, std::string> sound_files;
    std::uint32_t next_texture_id = 1;
    std::uint32_t next_sound_source = 1;
};

// Outside State: every sprite's draw reads it, and a plain bool is set before
// any code runs, so reading it needs neither the guard of state()'s static
// nor a call.
bool record_draws = true;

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

void set_keys_down(const std::vector<int>& keys) {
    state().keys_now = std::set<int>(keys.begin(), keys.end());
}

void request_close(bool close) { state().close = close; }

const std::vector<DrawCall>& draw_calls() { return state().draws; }
void clear_draw_calls() { state().draws.clear(); }
void set_draw_recording(bool on) { record_draws = on; }

const std::vector<std::string>& sounds_played() { return state().sounds; }
void clear_sounds() { state().sounds.clear(); }
void set_sound_listener(std::function<void(const std::string&)> listener) {
    state().listener = std::move(listener);
}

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
void InitWindow(int width, int height, const char*) { headless::set_screen_size(width, height); }
void InitAudioDevice() {}
void SetTargetFPS(int) {}
bool WindowShouldClose() { return state().close; }
int GetScreenWidth() { return state().width; }
int GetScreenHeight() { return state().height; }

void ClearBackground(Color) {}
void BeginDrawing() { state().draws.clear(); }
void EndDrawing() {}

void DrawFPS(int x, int y) { record({headless::DrawCall::Kind::fps, {}, {}, {x, y, 0, 0}, LIME}); }

void DrawTexturePro(Texture2D texture, Rectangle source, Rectangle dest, Vector2, float, Color tint) {
    if (texture.id == 0 || !record_draws) return;
    record({headless::DrawCall::Kind::texture, texture, source, dest, tint});
}

void DrawRectangle(int x, int y, int width, int height, Color color) {
    record({headless::DrawCall::Kind::rectangle, {}, {}, {x, y, width, height}, color});
}

void DrawRectangleLines(int x, int y, int width, int height, Color color) {
    record({headless::DrawCall::Kind::rectangle_lines, {}, {}, {x, y, width, height}, color});
}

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

Texture2D LoadTexture(const char* file_name) {
    State& s = state();
    ++s.loads[file_name];
    SDL_Surface* surface = IMG_Load(asset_path(s.asset_folder, file_name).c_str());
    if (surface == nullptr) return Texture2D{0, 0, 0, 0, 0};
    Texture2D t{s.next_texture_id++, surface->w, surface->h, 1, 7};
    SDL_FreeSurface(surface);
    return t;
}

// Decodes the wave only to check it can be played; nothing is kept.
Sound LoadSound(const char* file_name) {
    State& s = state();
    ++s.loads[file_name];
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(asset_path(s.asset_folder, file_name).c_str(), &spec, &buffer, &length) == nullptr) {
        return Sound{0, 0, 0};
    }
    SDL_FreeWAV(buffer);
    const std::uint32_t source = s.next_sound_source++;
    s.sound_files[source] = file_name;
    return Sound{source, source, static_cast<std::int32_t>(spec.format)};
}

void PlaySound(Sound sound) {
    if (sound.source == 0) return;
    State& s = state();
    const std::string& file = s.sound_files[sound.source];
    s.sounds.push_back(file);
    if (s.listener) s.listener(file);
}
