#pragma once
// The browser back end's frame composed in WebAssembly: pictures decoded
// once into pixels, every sprite, rectangle and label of a frame drawn into
// one framebuffer (platform/blit), the framebuffer put on the canvas once
// per frame. The canvas renderer (?renderer=canvas) draws through
// canvas_glue.h instead.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/headless/file_probe.h"
#include "platform/platform.h"

namespace web_backend {

/// Starts a frame of `size` page pixels filled with `colour`.
void compose_begin(ScreenSize size, Color colour);
/// Puts the frame on the canvas.
void compose_present();

/// Decodes the PNG file at `path` as the picture of texture `id` (ids are
/// given out in order from 1); returns its size, or nothing when it is not a
/// whole PNG.
std::optional<headless::PictureSize> compose_load_picture(std::uint32_t id, const std::string& path);

void compose_picture(std::uint32_t id, Rectangle source, Rectangle dest, Vector2 origin, float rotation,
                     Color tint);
void compose_rect(int x, int y, int width, int height, Color colour, bool outline);
/// One line of text, drawn by the browser's text renderer once per text and
/// colour, then kept.
void compose_text(const char* text, int x, int y, Color colour);

}  // namespace web_backend
