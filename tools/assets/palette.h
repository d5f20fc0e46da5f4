#pragma once
// The one palette every picture is drawn from. Each hue is a ramp of shadow,
// base, light and glint, so shading stays consistent across the set; the
// outline is a near-black blue that separates a shape from the black playfield
// without looking like a hole in it.

#include "image.h"

/// Shadow, base, light and glint of one hue.
struct Ramp {
    Rgba shadow, base, light, glint;
};

namespace palette {

inline constexpr Rgba clear{0, 0, 0, 0};
inline constexpr Rgba ink{22, 18, 36, 255};

inline constexpr Ramp steel{
    {58, 66, 88, 255}, {110, 122, 146, 255}, {168, 180, 200, 255}, {232, 238, 246, 255}};
inline constexpr Ramp blue{
    {28, 52, 128, 255}, {48, 104, 206, 255}, {104, 164, 240, 255}, {196, 226, 255, 255}};
inline constexpr Ramp cyan{
    {22, 106, 132, 255}, {60, 188, 214, 255}, {150, 236, 248, 255}, {226, 252, 255, 255}};
inline constexpr Ramp red{{112, 22, 36, 255}, {196, 42, 48, 255}, {246, 104, 86, 255}, {255, 196, 170, 255}};
inline constexpr Ramp green{
    {22, 96, 46, 255}, {54, 168, 64, 255}, {144, 226, 104, 255}, {218, 255, 190, 255}};
inline constexpr Ramp orange{
    {146, 60, 14, 255}, {228, 118, 32, 255}, {255, 178, 84, 255}, {255, 228, 170, 255}};
inline constexpr Ramp yellow{
    {156, 116, 14, 255}, {238, 198, 42, 255}, {255, 238, 128, 255}, {255, 252, 214, 255}};
inline constexpr Ramp purple{
    {70, 30, 112, 255}, {132, 62, 184, 255}, {196, 136, 238, 255}, {240, 210, 255, 255}};
inline constexpr Ramp dull{{60, 60, 68, 255}, {92, 92, 100, 255}, {124, 124, 130, 255}, {152, 152, 156, 255}};

/// The classic "texture missing" pair.
inline constexpr Rgba magenta{255, 0, 255, 255};
inline constexpr Rgba black{0, 0, 0, 255};

}  // namespace palette
