// A frame of the game, drawn the browser page's way (pictures decoded by
// the page's decoder, composed by the blitter) and the desktop game's way
// (pictures loaded by SDL_image, drawn by SDL's software renderer), is the
// same picture: the game played for a while with fire held, its draw calls
// recorded and drawn by both. The counter is left out: the page draws its
// text with the browser's font renderer.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>

#include "assets/asset_cache.h"
#include "common/window_size.h"
#include "game/frame.h"
#include "platform/blit/blit.h"
#include "platform/headless.h"
#include "platform/headless/file_probe.h"
#include "platform/platform.h"

namespace {

// Has to name the picture behind each texture the recorded frame draws: the lookups by id below
// use at(), which throws for an id that was not loaded.
constexpr const char* pictures[] = {
    "bomb.png",         "damage-up.png",   "enemy1.png",       "enemy2.png",     "enemy3.png",
    "enemy4.png",       "enemy5.png",      "fire-rate-up.png", "green-ball.png", "no-texture.png",
    "null-powerup.png", "orange-ball.png", "player.png",       "red_ball.png",   "shield-regen.png",
    "shield-up.png",    "yellow-ball.png",
};

blit::Rgba rgba(Color c) { return blit::Rgba{c.r, c.g, c.b, c.a}; }

TEST(GameFrame, ThePagesPictureIsTheDesktops) {
    GameState game;
    // Swallows what the game prints while it starts and runs; the matching GetCapturedStdout ends
    // the capture and drops the text.
    testing::internal::CaptureStdout();
    start_up(game);
    UpdateInput input;
    input.screen = start_screen;
    // Fire is held throughout, and d for the first 60 of each 200 steps, 480 steps in all. The key
    // set is rebuilt every step, so d is released again for the other 140.
    for (int n = 0; n < 1500; ++n) {
        input.down = KeySet{};
        input.down.add(GameKey::space);
        if (n % 200 < 60) input.down.add(GameKey::d);
        update(game, input);
    }
    draw_frame(game.world);
    testing::internal::GetCapturedStdout();
    // A copy, so the calls stay as they are whatever is drawn through the headless back end later.
    const std::vector<headless::DrawCall> calls = headless::draw_calls();

    // The surface is the renderer's target, so it is declared first and destroyed last. Its format
    // has no alpha, which is why the comparison at the end supplies 255.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, start_screen.width, start_screen.height, 32,
                                       SDL_PIXELFORMAT_RGB888),
        SDL_FreeSurface);
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
        SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer);
    std::map<std::uint32_t, SDL_Texture*> textures;
    std::map<std::uint32_t, blit::Image> images;
    for (const char* name : pictures) {
        // The id the game's cache gave the picture is the key for both maps, so one recorded call
        // finds its SDL texture and its blitter image. The plain file name is opened relative to
        // the working directory.
        const std::uint32_t id = texture_by_name(name)->texture.id;
        textures[id] = IMG_LoadTexture(renderer.get(), name);
        ASSERT_NE(textures[id], nullptr) << name;
        SDL_SetTextureBlendMode(textures[id], SDL_BLENDMODE_BLEND);
        const auto decoded = headless::png_pixels(name);
        ASSERT_TRUE(decoded) << name;
        blit::Image& image = images[id];
        image = blit::make_image(decoded->width, decoded->height, {0, 0, 0, 0});
        // The decoder's bytes are taken over as they lie in memory, so the blitter's pixel layout
        // must match their order. make_image has to come first, since it provides the storage
        // copied into.
        std::memcpy(image.pixels.data(), decoded->rgba.data(), decoded->rgba.size());
    }

    blit::Image frame;
    // Both pictures start from opaque black, as any pixel no call touches is compared too.
    blit::clear(frame, start_screen.width, start_screen.height, blit::Rgba{0, 0, 0, 255});
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer.get());
    int sprites = 0;
    for (const headless::DrawCall& call : calls) {
        const Rectangle& d = call.dest;
        const SDL_Rect rect{d.x, d.y, d.width, d.height};
        // Blend mode and colour are state of the renderer and carry over between calls, so they
        // are set anew for each one. Without blending, translucent rectangles would overwrite what
        // lies below.
        SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer.get(), call.color.r, call.color.g, call.color.b, call.color.a);
        switch (call.kind) {
            case headless::DrawCall::Kind::texture: {
                ++sprites;
                SDL_Texture* texture = textures.at(call.texture.id);
                // The tint belongs to the texture and would otherwise stay from the last sprite
                // that used the same picture.
                SDL_SetTextureColorMod(texture, call.color.r, call.color.g, call.color.b);
                SDL_SetTextureAlphaMod(texture, call.color.a);
                const SDL_Rect from{call.source.x, call.source.y, call.source.width, call.source.height};
                const SDL_FRect to{static_cast<float>(d.x), static_cast<float>(d.y),
                                   static_cast<float>(d.width), static_cast<float>(d.height)};
                SDL_RenderCopyF(renderer.get(), texture, &from, &to);
                blit::draw_picture(
                    frame, images.at(call.texture.id),
                    blit::Placement{call.source.x, call.source.y, call.source.width, call.source.height,
                                    static_cast<float>(d.x), static_cast<float>(d.y),
                                    static_cast<float>(d.width), static_cast<float>(d.height), 0.0f, 0.0f,
                                    0.0f, rgba(call.color)});
                break;
            }
            case headless::DrawCall::Kind::rectangle:
                SDL_RenderFillRect(renderer.get(), &rect);
                blit::fill_rect(frame, d.x, d.y, d.width, d.height, rgba(call.color));
                break;
            case headless::DrawCall::Kind::rectangle_lines:
                SDL_RenderDrawRect(renderer.get(), &rect);
                blit::outline_rect(frame, d.x, d.y, d.width, d.height, rgba(call.color));
                break;
            case headless::DrawCall::Kind::fps: break;
        }
    }
    // SDL may queue draw commands; they must have reached the surface before its pixels are read
    // and before the textures are destroyed.
    SDL_RenderFlush(renderer.get());
    for (const auto& [id, texture] : textures) SDL_DestroyTexture(texture);
    // Keeps the test from passing on a nearly empty frame, where both sides would agree trivially.
    ASSERT_GT(sprites, 50);

    int differ = 0;
    int lit = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            Uint8 r = 0, g = 0, b = 0;
            // The pitch is the row length in bytes, so a quarter of it is the row length in 32-bit
            // pixels: 5200 bytes step 1300 pixels.
            SDL_GetRGB(static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x],
                       surface->format, &r, &g, &b);
            differ += frame.at(x, y) != blit::pack(blit::Rgba{r, g, b, 255});
            lit += r + g + b > 0;
        }
    }
    EXPECT_EQ(differ, 0) << "of " << lit << " lit pixels, " << sprites << " sprites";
    RecordProperty("sprites", sprites);
    RecordProperty("lit_pixels", lit);
}

}  // namespace
