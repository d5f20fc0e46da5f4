#pragma once
// The game's seventeen pictures, drawn in code from the shared palette.

#include <string>
#include <vector>

#include "image.h"

/// One picture file and the function that draws it.
struct Picture {
    std::string file;
    Image (*draw)();
};

/// Every picture the game opens, in a fixed order.
const std::vector<Picture>& all_pictures();

/// Ships: the player's faces right, the five enemy kinds face left.
Image draw_player();
Image draw_enemy1();
Image draw_enemy2();
Image draw_enemy3();
Image draw_enemy4();
Image draw_enemy5();

/// Shots and the fifth kind's bomb.
Image draw_red_ball();
Image draw_green_ball();
Image draw_orange_ball();
Image draw_yellow_ball();
Image draw_bomb();

/// Power-up icons, the inert pick-up and the missing-texture checkerboard.
Image draw_damage_up();
Image draw_shield_regen();
Image draw_shield_up();
Image draw_fire_rate_up();
Image draw_null_powerup();
Image draw_no_texture();
