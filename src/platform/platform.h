#pragma once
// The game's only door to the machine: window and frame pacing, keyboard,
// drawing, the two collision tests, textures and sound, as small C-style
// functions and plain records; three back ends implement this header and one
// is chosen at link time (sdl: the real thing; headless: see headless.h;
// web: the browser page's canvas and Web Audio).

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/vec2.h"
#include "input/pause.h"
#include "input/replay_controls.h"
#include "input/session_controls.h"
#include "input/update_input.h"

struct Color {
    std::uint8_t r, g, b, a;
};

/// Integer rectangle: callers convert from floats themselves.
struct Rectangle {
    std::int32_t x, y, width, height;
};

struct Vector2 {
    float x, y;
};

/// id 0 means nothing was loaded; drawing it draws nothing.
struct Texture2D {
    std::uint32_t id;
    std::int32_t width, height, mipmaps, format;
};

/// source 0 means nothing was loaded; playing it plays nothing.
struct Sound {
    std::uint32_t source;
    std::uint32_t buffer;
    std::int32_t format;
};

inline constexpr int KEY_SPACE = 32;
inline constexpr int KEY_A = 65;
inline constexpr int KEY_D = 68;
inline constexpr int KEY_S = 83;
inline constexpr int KEY_W = 87;
inline constexpr int KEY_ESCAPE = 256;
inline constexpr int KEY_F12 = 301;

/// The key code of each key the rules know.
constexpr int game_key_code(GameKey key) {
    switch (key) {
        case GameKey::w: return KEY_W;
        case GameKey::a: return KEY_A;
        case GameKey::s: return KEY_S;
        case GameKey::d: return KEY_D;
        case GameKey::space: return KEY_SPACE;
    }
    return 0;
}

inline constexpr std::uint8_t FLAG_FULLSCREEN_MODE = 2;
inline constexpr std::uint8_t FLAG_WINDOW_RESIZABLE = 4;

inline constexpr Color BLACK{0, 0, 0, 255};
inline constexpr Color WHITE{255, 255, 255, 255};
inline constexpr Color LIME{0, 158, 47, 255};

// Window and frame pacing.
/// Adds to the flags the window is opened with.
void SetConfigFlags(std::uint8_t flags);
/// Opens the window. When no window can be opened, prints one "ERROR: " line
/// and ends the process with exit status 1.
void InitWindow(int width, int height, const char* title);
/// When no audio device can be opened, prints one "WARNING: " line and every
/// sound stays silent.
void InitAudioDevice();
void SetTargetFPS(int fps);
/// From now on writes each frame's start-to-start interval, in whole
/// microseconds, as one line of the file at `path`. Prints one error line
/// and returns false when the file cannot be written. The headless and the
/// web back end write nothing.
bool RecordFrameTimes(const char* path);
bool WindowShouldClose();
/// Closes the window and everything opened with it (audio, textures); call
/// once, after the frame loop. A quit signal received before no longer ends
/// the process.
void CloseWindow();
int GetScreenWidth();
int GetScreenHeight();

// Drawing; only between BeginDrawing and EndDrawing.
void ClearBackground(Color color);
void BeginDrawing();
/// Presents the frame, polls keyboard and window events, then waits out the
/// rest of the frame time.
void EndDrawing();
void DrawFPS(int x, int y);
void DrawTexturePro(Texture2D texture, Rectangle source, Rectangle dest, Vector2 origin, float rotation,
                    Color tint);
void DrawRectangle(int x, int y, int width, int height, Color color);
void DrawRectangleLines(int x, int y, int width, int height, Color color);
/// One line of text in the counter's font, its top-left corner at (x, y).
void DrawText(const char* text, int x, int y, Color color);
/// The width and height DrawText gives `text`.
Vector2 MeasureText(const char* text);

/// Makes the window this size, as a resize by the user does; a full-screen
/// window stays full screen.
void SetWindowSize(int width, int height);

/// The game keys held (W, A, S, D and the space bar, on the keyboard or on
/// any game pad) and the screen size, as of the last event poll: what the next update is given, through an
/// InputTracker. Call it once before each update.
InputSample read_input_sample();

/// The pause requests (P, the pad's Start button) and focus losses since the
/// last call. Call it once each pass.
PauseControls take_pause_controls();

/// The keys that steer a replay pressed since the last call, in order:
/// Space, Left and Right, Page Up and Page Down, Home and End, `-` and `+`,
/// the digits 1 to 9 and a pad's shoulder buttons. Call it once each pass.
ReplayControls take_replay_controls();

/// The session's own keys since the last call (the card of the controls,
/// start again, rewind: pressed, and held now). Call it once each pass.
SessionControls take_session_controls();

// Collision tests; pure arithmetic in float, shared by every back end. They
// are inline because the collision grid calls them tens of thousands of
// times an update late in the level.
inline bool CheckCollisionCircles(Vector2 center1, float radius1, Vector2 center2, float radius2) {
    const float dx = center2.x - center1.x;
    const float dy = center2.y - center1.y;
    return std::sqrt(dx * dx + dy * dy) <= radius1 + radius2;
}
inline bool CheckCollisionCircleRec(Vector2 center, float radius, Rectangle rec) {
    const float left = static_cast<float>(rec.x);
    const float top = static_cast<float>(rec.y);
    const float right = static_cast<float>(rec.x + rec.width);
    const float bottom = static_cast<float>(rec.y + rec.height);
    const float px = std::clamp(center.x, left, right);
    const float py = std::clamp(center.y, top, bottom);
    const float dx = center.x - px;
    const float dy = center.y - py;
    return dx * dx + dy * dy <= radius * radius;
}

inline Vector2 to_vector2(Vec2 v) { return Vector2{v.x, v.y}; }
inline bool CheckCollisionCircles(Vec2 center1, float radius1, Vec2 center2, float radius2) {
    return CheckCollisionCircles(to_vector2(center1), radius1, to_vector2(center2), radius2);
}
inline bool CheckCollisionCircleRec(Vec2 center, float radius, Rectangle rec) {
    return CheckCollisionCircleRec(to_vector2(center), radius, rec);
}

// Assets, opened by the name as given, relative to the asset folder.
/// Sets the folder that relative asset names are read from; empty (the
/// default) means the working directory.
void SetAssetFolder(const char* folder);
Texture2D LoadTexture(const char* file_name);
Sound LoadSound(const char* file_name);
void PlaySound(Sound sound);
