/*
 * Checks sprite drawing by reading back the draw calls that the headless platform logs. Each test
 * fills a small world, opens a frame with BeginDrawing, draws, and filters the log down to its
 * texture calls. Positions are compared as the whole-pixel corner worked out from a body's centre,
 * and draw order is told from texture ids.
 */
#include "render/sprites.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

#include "platform/headless.h"
#include "render/texture_of_size.h"

namespace {

// The position is where the sprite's centre should land; the tests derive the corner from it.
// Returns the entity number, which draw_sprite needs.
Entity sprite_at(World& world, TextureHandle texture, float x, float y) {
    EntityTemplate sprite;
    sprite.with(Sprite{std::move(texture)}).with(Body{x, y, 0, 0});
    return spawn(sprite, world);
}

std::vector<headless::DrawCall> texture_draws() {
    std::vector<headless::DrawCall> out;
    for (const auto& call : headless::draw_calls()) {
        if (call.kind == headless::DrawCall::Kind::texture) out.push_back(call);
    }
    return out;
}

// One case: the texture's size, the body's position and the expected top left corner. For 64 x 32
// at (100, 100) that is 100 - 32 = 68 and 100 - 16 = 84.
struct Placement {
    int w, h;
    float x, y;
    int left, top;
};

TEST(DrawSprite, CentresTheUnscaledTextureWithTruncatedCorner) {
    // The half size is a whole number: 33 / 2 is 16, so the corner is 84, where 16.5 would give
    // 83. The last case tells truncation from rounding down: -0.5 - 0 becomes 0, not -1.
    const Placement cases[] = {
        {64, 32, 100.0f, 100.0f, 68, 84}, {33, 33, 100.0f, 100.0f, 84, 84},  // odd size: half is 16
        {41, 41, 10.0f, 10.0f, -10, -10}, {41, 41, 9.5f, 9.5f, -10, -10},    // -10.5 truncates toward zero
        {20, 20, 100.9f, 100.9f, 90, 90},                                    // not rounded to 91
        {1, 1, -0.5f, 0.7f, 0, 0},
    };
    for (const Placement& c : cases) {
        World world;
        const Entity e = sprite_at(world, texture_of_size(c.w, c.h), c.x, c.y);
        // Each case expects exactly one call, so the log must hold this frame alone and not the
        // draws of earlier cases.
        BeginDrawing();
        draw_sprite(world, e);
        const auto draws = texture_draws();
        ASSERT_EQ(draws.size(), 1u);
        const auto& d = draws[0];
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.x << "," << c.y);
        EXPECT_EQ(d.dest.x, c.left);
        EXPECT_EQ(d.dest.y, c.top);
        EXPECT_EQ(d.dest.width, c.w);
        EXPECT_EQ(d.dest.height, c.h);
        EXPECT_EQ(d.source.x, 0);
        EXPECT_EQ(d.source.y, 0);
        EXPECT_EQ(d.source.width, c.w);
        EXPECT_EQ(d.source.height, c.h);
        EXPECT_EQ(d.color.r, 255);
        EXPECT_EQ(d.color.a, 255);
    }
}

TEST(DrawSprites, DrawsOnlyEntitiesWithBothInIncreasingOrder) {
    World world;
    // The textures share one size, so the ids 901 to 904 are what tells the draws apart below.
    const Entity a = sprite_at(world, texture_of_size(10, 10, 901), 50, 50);
    spawn(EntityTemplate().with(Sprite{texture_of_size(10, 10, 902)}), world);  // no body
    spawn(EntityTemplate().with(Body{1, 2, 0, 0}), world);                      // no sprite
    const Entity b = sprite_at(world, texture_of_size(10, 10, 903), 60, 60);
    // A reused low number is drawn before the higher ones, whatever the spawn order.
    world.kill_list.push_back(a);
    // Frees number 0, which the next spawn takes. Texture 904 is therefore drawn before 903,
    // although it was spawned last.
    removal_step(world);
    sprite_at(world, texture_of_size(10, 10, 904), 70, 70);
    ASSERT_EQ(b, 3);

    BeginDrawing();
    draw_sprites(world);
    const auto draws = texture_draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].texture.id, 904u);
    EXPECT_EQ(draws[1].texture.id, 903u);
}

TEST(DrawSprite, TextureFromTheAssetFolderIsDrawnAtItsOwnSize) {
    const TextureHandle player = texture_by_name("player.png");
    // Id 0 marks a texture that did not load.
    if (player->texture.id == 0) {
        // Under CI the asset folder is part of the build: missing, it is a fault.
        const char* ci = std::getenv("CI");
        // The null test must come first: a string_view may not be built from a null pointer.
        if (ci != nullptr && std::string_view(ci) == "true")
            FAIL() << "player.png is not in the asset folder (the tests run in it); CI=true, so this fails";
        GTEST_SKIP() << "player.png is not in the asset folder";
    }
    World world;
    const Entity e = sprite_at(world, player, 200.0f, 300.0f);
    BeginDrawing();
    draw_sprite(world, e);
    const auto draws = texture_draws();
    ASSERT_EQ(draws.size(), 1u);
    const int w = player->texture.width;
    const int h = player->texture.height;
    EXPECT_EQ(draws[0].dest.x, 200 - w / 2);
    EXPECT_EQ(draws[0].dest.y, 300 - h / 2);
    EXPECT_EQ(draws[0].dest.width, w);
    EXPECT_EQ(draws[0].dest.height, h);
}

}  // namespace
