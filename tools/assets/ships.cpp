// Ship silhouettes. Each kind has its own outline shape and hue so that a
// player can tell them apart at a glance: a blue arrowhead for the player, a
// red pincer, a green beetle, an orange twin-gun, a small purple star and a
// big grey-and-yellow bomber.

#include "palette.h"
#include "pictures.h"

namespace {

void shade(Image& image, const Ramp& ramp) { bevel(image, ramp.base, ramp.light, ramp.shadow); }

// A round lens (cockpit, eye) with a shadowed lower half and a glint.
void lens(Image& image, float cx, float cy, float rx, float ry, const Ramp& ramp) {
    fill_ellipse(image, cx, cy, rx, ry, ramp.shadow);
    fill_ellipse(image, cx - 0.5f, cy - 0.5f, rx - 0.8f, ry - 0.8f, ramp.base);
    fill_ellipse(image, cx - rx * 0.35f, cy - ry * 0.35f, rx * 0.35f + 0.3f, ry * 0.35f + 0.3f, ramp.light);
    put(image, static_cast<int>(cx - rx * 0.45f), static_cast<int>(cy - ry * 0.45f), ramp.glint);
}

}  // namespace

Image draw_player() {
    using namespace palette;
    Image image = make_image(48, 32);
    // Exhaust behind the hull.
    fill_ellipse(image, 5.0f, 16.0f, 4.0f, 2.6f, orange.base);
    fill_ellipse(image, 4.5f, 16.0f, 2.6f, 1.4f, yellow.light);
    // Swept wings.
    fill_polygon(image, {{31, 12}, {19, 2}, {13, 2}, {13, 12}}, blue.base);
    fill_polygon(image, {{31, 20}, {19, 30}, {13, 30}, {13, 20}}, blue.base);
    shade(image, blue);
    fill_rect(image, 13, 3, 5, 2, red.base);
    fill_rect(image, 13, 27, 5, 2, red.base);
    // Hull.
    fill_polygon(image, {{7, 12}, {30, 10}, {40, 12}, {47, 16}, {40, 20}, {30, 22}, {7, 20}}, steel.base);
    shade(image, steel);
    fill_rect(image, 7, 13, 3, 6, steel.shadow);
    draw_line(image, 12, 16, 24, 16, blue.base);
    draw_line(image, 12, 15, 24, 15, blue.light);
    lens(image, 32.0f, 16.0f, 6.0f, 2.8f, cyan);
    outline(image, ink);
    return image;
}

Image draw_enemy1() {
    using namespace palette;
    Image image = make_image(40, 32);
    // Two claws reaching forward from a round body.
    fill_polygon(image, {{2, 5}, {11, 3}, {25, 11}, {19, 14}}, red.base);
    fill_polygon(image, {{2, 27}, {11, 29}, {25, 21}, {19, 18}}, red.base);
    fill_ellipse(image, 25.0f, 16.0f, 12.0f, 8.0f, red.base);
    fill_polygon(image, {{30, 11}, {38, 3}, {38, 8}, {35, 14}}, red.base);
    fill_polygon(image, {{30, 21}, {38, 29}, {38, 24}, {35, 18}}, red.base);
    shade(image, red);
    fill_rect(image, 36, 14, 2, 4, orange.light);
    draw_line(image, 28, 10, 33, 13, red.shadow);
    draw_line(image, 28, 22, 33, 19, red.shadow);
    lens(image, 19.0f, 16.0f, 4.2f, 3.6f, yellow);
    outline(image, ink);
    return image;
}

Image draw_enemy2() {
    using namespace palette;
    Image image = make_image(40, 40);
    // A beetle: legs first, then the shell over them.
    for (const int x : {15, 23, 31}) {
        fill_polygon(image, {{float(x), 10}, {float(x) + 2, 3}, {float(x) + 5, 3}, {float(x) + 5, 10}},
                     steel.base);
        fill_polygon(image, {{float(x), 30}, {float(x) + 2, 37}, {float(x) + 5, 37}, {float(x) + 5, 30}},
                     steel.base);
    }
    shade(image, steel);
    fill_ellipse(image, 23.5f, 20.0f, 15.0f, 12.5f, green.base);
    shade(image, green);
    draw_line(image, 13, 20, 37, 20, green.shadow);
    fill_ellipse(image, 25.0f, 13.5f, 2.2f, 1.6f, green.light);
    fill_ellipse(image, 31.0f, 15.0f, 1.6f, 1.2f, green.light);
    fill_ellipse(image, 25.0f, 26.5f, 2.2f, 1.6f, green.shadow);
    fill_ellipse(image, 31.0f, 25.0f, 1.6f, 1.2f, green.shadow);
    // Head with mandibles.
    fill_polygon(image, {{2, 14}, {6, 13}, {9, 17}, {5, 17}}, steel.light);
    fill_polygon(image, {{2, 26}, {6, 27}, {9, 23}, {5, 23}}, steel.light);
    fill_ellipse(image, 9.5f, 20.0f, 5.0f, 5.5f, steel.shadow);
    fill_ellipse(image, 9.0f, 19.5f, 4.0f, 4.5f, steel.base);
    put(image, 7, 17, yellow.light);
    put(image, 7, 22, yellow.light);
    put(image, 6, 17, yellow.glint);
    put(image, 6, 22, yellow.glint);
    outline(image, ink);
    return image;
}

Image draw_enemy3() {
    using namespace palette;
    Image image = make_image(44, 40);
    // Twin cannons under everything else.
    fill_rect(image, 2, 9, 16, 4, steel.base);
    fill_rect(image, 2, 27, 16, 4, steel.base);
    shade(image, steel);
    fill_rect(image, 2, 10, 2, 2, ink);
    fill_rect(image, 2, 28, 2, 2, ink);
    // Rear wings and hull.
    fill_polygon(image, {{26, 12}, {38, 2}, {42, 2}, {40, 14}}, orange.base);
    fill_polygon(image, {{26, 28}, {38, 38}, {42, 38}, {40, 26}}, orange.base);
    fill_polygon(image, {{6, 20}, {13, 12}, {32, 10}, {41, 14}, {41, 26}, {32, 30}, {13, 28}}, orange.base);
    fill_rect(image, 14, 11, 4, 3, orange.base);
    fill_rect(image, 14, 26, 4, 3, orange.base);
    shade(image, orange);
    draw_line(image, 24, 13, 24, 27, orange.shadow);
    draw_line(image, 33, 13, 33, 27, orange.shadow);
    fill_rect(image, 41, 16, 2, 8, yellow.light);
    lens(image, 16.0f, 20.0f, 5.0f, 3.6f, cyan);
    outline(image, ink);
    return image;
}

Image draw_enemy4() {
    using namespace palette;
    Image image = make_image(28, 28);
    // A small spiked mine with one eye looking left.
    fill_polygon(image,
                 {{1.5f, 14}, {10, 10}, {14, 1.5f}, {18, 10}, {26.5f, 14}, {18, 18}, {14, 26.5f}, {10, 18}},
                 steel.base);
    shade(image, steel);
    fill_ellipse(image, 14.0f, 14.0f, 7.5f, 7.5f, purple.base);
    shade(image, purple);
    fill_ellipse(image, 15.0f, 15.0f, 5.5f, 5.5f, purple.shadow);
    fill_ellipse(image, 14.5f, 14.5f, 5.0f, 5.0f, purple.base);
    lens(image, 12.0f, 14.0f, 3.4f, 3.4f, red);
    outline(image, ink);
    return image;
}

Image draw_enemy5() {
    using namespace palette;
    Image image = make_image(64, 48);
    // Heavy bomber: broad yellow wings over a long grey hull.
    fill_polygon(image, {{22, 14}, {44, 3}, {56, 3}, {52, 16}}, yellow.base);
    fill_polygon(image, {{22, 34}, {44, 45}, {56, 45}, {52, 32}}, yellow.base);
    shade(image, yellow);
    for (int x = 43; x <= 55; x += 6) {
        draw_line(image, x, 5, x - 3, 11, yellow.shadow);
        draw_line(image, x, 43, x - 3, 37, yellow.shadow);
    }
    fill_polygon(image, {{3, 24}, {13, 14}, {44, 10}, {61, 15}, {61, 33}, {44, 38}, {13, 34}}, steel.base);
    shade(image, steel);
    // Warning chevron behind the nose, panel lines, bomb bay and engines.
    fill_polygon(image, {{20, 16}, {25, 15}, {19, 24}, {25, 33}, {20, 32}, {14, 24}}, yellow.base);
    draw_line(image, 30, 13, 30, 35, steel.shadow);
    draw_line(image, 46, 12, 46, 36, steel.shadow);
    fill_rect(image, 32, 30, 12, 5, ink);
    fill_rect(image, 33, 31, 10, 3, steel.shadow);
    fill_ellipse(image, 36.0f, 32.5f, 2.0f, 1.5f, yellow.light);
    fill_ellipse(image, 40.0f, 32.5f, 2.0f, 1.5f, yellow.light);
    fill_rect(image, 60, 18, 3, 5, orange.light);
    fill_rect(image, 60, 26, 3, 5, orange.light);
    lens(image, 17.0f, 24.0f, 5.0f, 3.4f, red);
    outline(image, ink);
    return image;
}
