// Shots, the bomb, the power-up icons and the missing-texture checkerboard.

#include "palette.h"
#include "pictures.h"

namespace {

// A shot: a lit sphere eight pixels across, outlined to ten.
Image ball(const Ramp& ramp) {
    Image image = make_image(10, 10);
    fill_ellipse(image, 5.0f, 5.0f, 4.0f, 4.0f, ramp.shadow);
    fill_ellipse(image, 4.6f, 4.6f, 3.3f, 3.3f, ramp.base);
    fill_rect(image, 3, 3, 2, 2, ramp.light);
    put(image, 3, 3, ramp.glint);
    outline(image, palette::ink);
    return image;
}

// Copies the opaque pixels of `top` over `image`.
void stamp(Image& image, const Image& top) {
    for (int y = 0; y < top.height; ++y)
        for (int x = 0; x < top.width; ++x)
            if (pixel(top, x, y).a != 0) put(image, x, y, pixel(top, x, y));
}

// A power-up: a bevelled rounded tile in the power's hue with an outlined
// symbol on it. The symbol is drawn by `symbol` on a blank layer.
Image power_up(const Ramp& ramp, void (*symbol)(Image&)) {
    Image image = make_image(36, 36);
    fill_rounded_rect(image, 1, 1, 34, 34, 7, ramp.base);
    bevel(image, ramp.base, ramp.light, ramp.shadow);
    Image layer = make_image(36, 36);
    symbol(layer);
    outline(layer, palette::ink);
    stamp(image, layer);
    outline(image, palette::ink);
    return image;
}

// A heater shield, the shape shared by the two shield power-ups.
void shield_shape(Image& layer, Rgba colour) {
    fill_polygon(layer, {{8, 7}, {28, 7}, {28, 18}, {18, 29}, {8, 18}}, colour);
    fill_ellipse(layer, 18.0f, 18.0f, 10.0f, 11.0f, colour);
}

void burst_symbol(Image& layer) {
    // An eight-pointed impact star: harder hits.
    std::vector<Point> corners;
    const Point spikes[16] = {{18, 4},  {20.5f, 12}, {28, 8},  {24, 15.5f}, {32, 18}, {24, 20.5f},
                              {28, 28}, {20.5f, 24}, {18, 32}, {15.5f, 24}, {8, 28},  {12, 20.5f},
                              {4, 18},  {12, 15.5f}, {8, 8},   {15.5f, 12}};
    corners.assign(spikes, spikes + 16);
    fill_polygon(layer, corners, palette::yellow.base);
    bevel(layer, palette::yellow.base, palette::yellow.glint, palette::orange.base);
    fill_ellipse(layer, 18.0f, 18.0f, 4.0f, 4.0f, palette::yellow.glint);
}

void regen_symbol(Image& layer) {
    // A shield with a healing cross.
    shield_shape(layer, palette::green.glint);
    fill_rect(layer, 16, 10, 4, 14, palette::green.shadow);
    fill_rect(layer, 11, 15, 14, 4, palette::green.shadow);
}

void shield_up_symbol(Image& layer) {
    // A shield with an upward arrow: a larger shield.
    shield_shape(layer, palette::blue.glint);
    fill_polygon(layer, {{18, 9}, {25, 17}, {21, 17}, {21, 25}, {15, 25}, {15, 17}, {11, 17}},
                 palette::blue.shadow);
}

void fire_rate_symbol(Image& layer) {
    // Two chevrons pointing the way shots fly: faster firing.
    for (const float x : {6.0f, 17.0f}) {
        fill_polygon(layer, {{x, 8}, {x + 6, 8}, {x + 14, 18}, {x + 6, 28}, {x, 28}, {x + 8, 18}},
                     palette::yellow.light);
    }
}

void empty_symbol(Image& layer) {
    // A hollow ring: nothing inside.
    fill_ellipse(layer, 18.0f, 18.0f, 8.0f, 8.0f, palette::dull.light);
    fill_ellipse(layer, 18.0f, 18.0f, 5.0f, 5.0f, palette::clear);
}

}  // namespace

Image draw_red_ball() { return ball(palette::red); }
Image draw_green_ball() { return ball(palette::green); }
Image draw_orange_ball() { return ball(palette::orange); }
Image draw_yellow_ball() { return ball(palette::yellow); }

Image draw_bomb() {
    using namespace palette;
    Image image = make_image(16, 16);
    // A round mine with a hazard band and a warning light on top.
    fill_rect(image, 6, 2, 4, 3, steel.shadow);
    fill_ellipse(image, 8.0f, 9.5f, 5.6f, 5.6f, steel.shadow);
    fill_ellipse(image, 7.5f, 9.0f, 4.8f, 4.8f, steel.base);
    fill_rect(image, 3, 9, 10, 2, yellow.base);
    for (int x = 4; x <= 12; x += 3) put(image, x, 10, ink);
    fill_rect(image, 5, 6, 2, 2, steel.light);
    put(image, 5, 6, steel.glint);
    fill_rect(image, 7, 1, 2, 2, red.light);
    outline(image, ink);
    return image;
}

Image draw_damage_up() { return power_up(palette::red, burst_symbol); }
Image draw_shield_regen() { return power_up(palette::green, regen_symbol); }
Image draw_shield_up() { return power_up(palette::blue, shield_up_symbol); }
Image draw_fire_rate_up() { return power_up(palette::orange, fire_rate_symbol); }
Image draw_null_powerup() { return power_up(palette::dull, empty_symbol); }

Image draw_no_texture() {
    Image image = make_image(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            put(image, x, y, ((x / 8 + y / 8) % 2 == 0) ? palette::magenta : palette::black);
    return image;
}
