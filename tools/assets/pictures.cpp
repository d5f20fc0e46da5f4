/*
 * Pairs each picture's file name with the function that draws it; the asset tool walks this table
 * both to save the pictures and to list them for the contact sheet, whose cells follow its order.
 */
#include "pictures.h"

const std::vector<Picture>& all_pictures() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<Picture> pictures{
        {"no-texture.png", draw_no_texture},
        {"player.png", draw_player},
        {"red_ball.png", draw_red_ball},
        {"enemy1.png", draw_enemy1},
        {"enemy2.png", draw_enemy2},
        {"enemy3.png", draw_enemy3},
        {"enemy4.png", draw_enemy4},
        {"enemy5.png", draw_enemy5},
        {"green-ball.png", draw_green_ball},
        {"orange-ball.png", draw_orange_ball},
        {"yellow-ball.png", draw_yellow_ball},
        {"bomb.png", draw_bomb},
        {"damage-up.png", draw_damage_up},
        {"shield-regen.png", draw_shield_regen},
        {"shield-up.png", draw_shield_up},
        {"fire-rate-up.png", draw_fire_rate_up},
        {"null-powerup.png", draw_null_powerup},
    };
    return pictures;
}
