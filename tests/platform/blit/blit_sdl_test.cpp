// The blitter against SDL's software renderer, the desktop game's: the same
// sprites and rectangles drawn by both over the same frame give the same
// pixels; rotated sprites agree to a pixel.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/blit/blit.h"
#include "platform/blit/blit_picture.h"

namespace {

using blit::Image;
using blit::Placement;
using blit::Rgba;

constexpr int frame_width = case_frame_width;
constexpr int frame_height = case_frame_height;

struct SdlFrame {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface{nullptr, SDL_FreeSurface};
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer{nullptr, SDL_DestroyRenderer};
};

// A window's surface (32-bit, no alpha) holding `frame`, and a software
// renderer drawing into it, set up as the desktop game sets its own.
SdlFrame sdl_frame(const Image& frame) {
    SdlFrame f;
    f.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, frame.width, frame.height, 32, SDL_PIXELFORMAT_RGB888));
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const Rgba c = blit::unpack(frame.at(x, y));
            static_cast<Uint32*>(f.surface->pixels)[y * f.surface->pitch / 4 + x] =
                SDL_MapRGB(f.surface->format, c.r, c.g, c.b);
        }
    }
    f.renderer.reset(SDL_CreateSoftwareRenderer(f.surface.get()));
    return f;
}

Image read_back(SdlFrame& f) {
    SDL_RenderFlush(f.renderer.get());
    Image image = blit::make_image(f.surface->w, f.surface->h, Rgba{0, 0, 0, 255});
    for (int y = 0; y < f.surface->h; ++y) {
        for (int x = 0; x < f.surface->w; ++x) {
            Rgba c{0, 0, 0, 255};
            SDL_GetRGB(static_cast<Uint32*>(f.surface->pixels)[y * f.surface->pitch / 4 + x],
                       f.surface->format, &c.r, &c.g, &c.b);
            image.pixels[static_cast<std::size_t>(y * image.width + x)] = blit::pack(c);
        }
    }
    return image;
}

// The picture as a texture loaded from a PNG file is: bytes R, G, B, A,
// blended.
SDL_Texture* sdl_texture(SDL_Renderer* renderer, const Image& picture) {
    std::vector<std::uint32_t> pixels = picture.pixels;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), picture.width, picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_ABGR8888);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// What the desktop back end's DrawTexturePro does with the same arguments.
void sdl_draw(SDL_Renderer* renderer, SDL_Texture* texture, const Placement& p) {
    SDL_SetTextureColorMod(texture, p.tint.r, p.tint.g, p.tint.b);
    SDL_SetTextureAlphaMod(texture, p.tint.a);
    const SDL_Rect from{p.source_x, p.source_y, p.source_width, p.source_height};
    const SDL_FRect to{p.dest_x - p.origin_x, p.dest_y - p.origin_y, p.dest_width, p.dest_height};
    if (p.rotation == 0.0f) {
        SDL_RenderCopyF(renderer, texture, &from, &to);
        return;
    }
    const SDL_FPoint centre{p.origin_x, p.origin_y};
    SDL_RenderCopyExF(renderer, texture, &from, &to, p.rotation, &centre, SDL_FLIP_NONE);
}

int differing_pixels(const Image& a, const Image& b) {
    int count = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) count += a.pixels[i] != b.pixels[i];
    return count;
}

TEST(BlitAgainstSdl, UnrotatedSpritesGiveTheSamePixels) {
    const Image picture = patterned_picture(12, 10);
    for (const PlacementCase& c : placement_cases) {
        if (!c.against_sdl) continue;
        Image frame = patterned_frame(frame_width, frame_height);
        SdlFrame sdl = sdl_frame(frame);
        SDL_Texture* texture = sdl_texture(sdl.renderer.get(), picture);
        sdl_draw(sdl.renderer.get(), texture, c.placement);
        blit::draw_picture(frame, picture, c.placement);
        EXPECT_EQ(differing_pixels(frame, read_back(sdl)), 0) << c.name;
        SDL_DestroyTexture(texture);
    }
}

TEST(BlitAgainstSdl, RectanglesGiveTheSamePixels) {
    Image frame = patterned_frame(frame_width, frame_height);
    SdlFrame sdl = sdl_frame(frame);
    SDL_Renderer* renderer = sdl.renderer.get();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const struct {
        SDL_Rect rect;
        Rgba colour;
        bool outline;
    } rects[] = {
        {{-3, 25, 10, 10}, {200, 40, 90, 100}, false},
        {{10, 3, 12, 20}, {50, 50, 255, 255}, false},
        {{30, 2, 10, 6}, {200, 200, 200, 255}, true},
        {{8, 1, 9, 9}, {0, 158, 47, 255}, true},
    };
    for (const auto& r : rects) {
        SDL_SetRenderDrawColor(renderer, r.colour.r, r.colour.g, r.colour.b, r.colour.a);
        if (r.outline) {
            SDL_RenderDrawRect(renderer, &r.rect);
            blit::outline_rect(frame, r.rect.x, r.rect.y, r.rect.w, r.rect.h, r.colour);
        } else {
            SDL_RenderFillRect(renderer, &r.rect);
            blit::fill_rect(frame, r.rect.x, r.rect.y, r.rect.w, r.rect.h, r.colour);
        }
    }
    EXPECT_EQ(differing_pixels(frame, read_back(sdl)), 0);
}

// Turned by quarter turns about the centre, the picture's pixels land on
// whole pixels and SDL's turned picture is the blitter's. (At other angles
// SDL turns the picture into a new surface with rounding of its own, and
// the two may sample neighbouring source pixels.)
TEST(BlitAgainstSdl, QuarterTurnsGiveTheSamePixels) {
    const Image picture = patterned_picture(12, 10);
    for (const float turn : {90.0f, 180.0f, -90.0f, 270.0f}) {
        const Placement p{0, 0, 12, 10, 20, 15, 12, 10, 6, 5, turn};
        Image frame = patterned_frame(frame_width, frame_height);
        SdlFrame sdl = sdl_frame(frame);
        SDL_Texture* texture = sdl_texture(sdl.renderer.get(), picture);
        sdl_draw(sdl.renderer.get(), texture, p);
        blit::draw_picture(frame, picture, p);
        EXPECT_EQ(differing_pixels(frame, read_back(sdl)), 0) << turn;
        SDL_DestroyTexture(texture);
    }
}

}  // namespace
