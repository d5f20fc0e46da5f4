/*
 * Moves pictures between Image and PNG files through SDL surfaces in RGBA32, whose byte order
 * matches Rgba, so pixels pass without per-channel work.
 */
#include "png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// SDL_image reports through SDL's error string, so this serves both libraries. Call it straight
// after the failure, before another SDL call can replace the text.
[[noreturn]] void fail(const std::string& what, const std::string& path) {
    throw std::runtime_error(what + " " + path + ": " + SDL_GetError());
}

}  // namespace

void save_png(const Image& image, const std::string& path) {
    // The surface borrows the pixels; Rgba is laid out as SDL's RGBA32 bytes.
    Image copy = image;
    // SDL takes a non-const pixel pointer, hence the copy, which is declared first so that it
    // outlives the surface.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(copy.pixels.data(), copy.width, copy.height, 32,
                                                          copy.width * 4, SDL_PIXELFORMAT_RGBA32),
                       SDL_FreeSurface);
    if (!surface) fail("cannot prepare", path);
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) fail("cannot write", path);
}

Image load_png(const std::string& path) {
    SurfacePtr loaded(IMG_Load(path.c_str()), SDL_FreeSurface);
    if (!loaded) fail("cannot read", path);
    // PNGs may decode to palette or 24-bit surfaces; the row copy below needs four bytes a pixel.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) fail("cannot convert", path);
    Image image = make_image(rgba->w, rgba->h);
    // Copied row by row because a surface's pitch may be larger than its width times four.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.pixels[static_cast<std::size_t>(y * rgba->w)],
                    static_cast<const char*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    return image;
}
