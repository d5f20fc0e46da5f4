/*
 * Shows the player's shield, pending upgrades and install progress in a column at fixed pixel
 * positions. The getters read the world afresh on each call and fall back to a neutral value when
 * there is no player, so draw_status works without one. Upgrades and progress both come from the
 * bay that player_bay finds.
 */
#include "render/status.h"

#include <algorithm>
#include <optional>

#include "platform/platform.h"
#include "render/sprites.h"
#include "systems/upgrade_install.h"

namespace {

constexpr int column_x = 1250;
constexpr int gauge_width = 40;
constexpr int gauge_height = 100;
constexpr int shield_top = 80;
constexpr int progress_top = 400;
constexpr float first_icon_y = 200.0f;
constexpr float icon_spacing = 50.0f;
constexpr std::size_t icon_count = 4;
constexpr Color shield_colour{50, 50, 255, 255};
constexpr Color progress_colour{200, 200, 200, 255};

// The player: the lowest-numbered entity under PlayerControl.
std::optional<Entity> first_player(const World& world) {
    std::optional<Entity> player;
    world.each<PlayerControl>([&](Entity e, const PlayerControl&) {
        if (!player) player = e;
    });
    return player;
}

const UpgradeBay* player_bay(const World& world) {
    const std::optional<Entity> player = first_player(world);
    return player ? world.find<UpgradeBay>(*player) : nullptr;
}

// A frame of the full size with a bar of `fraction` of it hanging from its top.
void gauge(int top, float fraction, Color colour) {
    // The bar's height is cut to whole pixels: 0.375 gives 37. `fraction` is not clamped here, so
    // callers must keep it between 0 and 1.
    DrawRectangle(column_x, top, gauge_width, static_cast<int>(fraction * static_cast<float>(gauge_height)),
                  colour);
    DrawRectangleLines(column_x, top, gauge_width, gauge_height, colour);
}

// The first few pending upgrades' sprites, top down, each drawn as an
// entity of that template placed in the column would be.
void draw_upgrade_icons(const World& world) {
    const UpgradeBay* bay = player_bay(world);
    if (!bay) return;
    const std::size_t n = std::min(icon_count, bay->pending.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::optional<Sprite>& sprite = bay->pending[i].slot<Sprite>();
        // An upgrade without a sprite leaves its place empty; the others do not move up, because y
        // follows from the index. The fourth is centred at 200 + 3 * 50 = 350, above the progress
        // gauge at 400.
        if (!sprite) continue;
        const float y = first_icon_y + icon_spacing * static_cast<float>(i);
        draw_sprite_at(*sprite, Body{static_cast<float>(column_x), y, 0.0f, 0.0f});
    }
}

}  // namespace

// Takes the first entity that has both components, so a player without a shield is passed over.
// With none found the gauge shows full.
float player_shield_fraction(const World& world) {
    std::optional<Shield> shield;
    world.each<PlayerControl, Shield>([&](Entity, const PlayerControl&, const Shield& s) {
        if (!shield) shield = s;
    });
    return shield ? shield->current / shield->max : 1.0f;
}

std::vector<EntityTemplate> player_pending_upgrades(const World& world) {
    const UpgradeBay* bay = player_bay(world);
    return bay ? bay->pending : std::vector<EntityTemplate>{};
}

float player_install_progress(const World& world) {
    const UpgradeBay* bay = player_bay(world);
    // Both sides become float before the division; as integers, a part-done install would come out
    // as 0.
    return bay ? static_cast<float>(bay->progress) / static_cast<float>(frames_per_install) : 0.0f;
}

void draw_status(const World& world) {
    gauge(shield_top, player_shield_fraction(world), shield_colour);
    draw_upgrade_icons(world);
    gauge(progress_top, player_install_progress(world), progress_colour);
}

void cycle_icon_numbers(World& world) {
    const UpgradeBay* bay = player_bay(world);
    // The same count as in draw_upgrade_icons, taken before the world is changed, so `bay` is not
    // read after an entity has been created.
    const std::size_t n = bay ? std::min(icon_count, bay->pending.size()) : 0;
    // The new entities go straight onto the kill list and removal_step follows at once, so they
    // are not meant to outlive this call. Entries already on the list are there for that step too.
    for (std::size_t i = 0; i < n; ++i) world.kill_list.push_back(create_entity(world));
    removal_step(world);
}
