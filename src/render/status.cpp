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

const UpgradeBay* player_bay(const World& world) {
    const std::optional<Entity> player = world.select<PlayerControl>().first();
    return player ? world.peek<UpgradeBay>(*player) : nullptr;
}

// A frame of the full size with a bar of `fraction` of it hanging from its top.
void gauge(int top, float fraction, Color colour) {
    DrawRectangle(column_x, top, gauge_width, static_cast<int>(fraction * static_cast<float>(gauge_height)),
                  colour);
    DrawRectangleLines(column_x, top, gauge_width, gauge_height, colour);
}

void draw_upgrade_icons(World& world) {
    // Copy the first few before spawning: spawning may grow the storages and
    // move the bay that a peeked pointer would point into.
    std::vector<EntityTemplate> icons;
    if (const UpgradeBay* bay = player_bay(world)) {
        const std::size_t n = std::min(icon_count, bay->pending.size());
        icons.assign(bay->pending.begin(), bay->pending.begin() + static_cast<std::ptrdiff_t>(n));
    }
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const float y = first_icon_y + icon_spacing * static_cast<float>(i);
        icons[i].with(Body{static_cast<float>(column_x), y, 0.0f, 0.0f});
        const Entity icon = spawn(icons[i], world);
        world.kill_list.push_back(icon);
        draw_sprite(world, icon);
    }
}

}  // namespace

float player_shield_fraction(const World& world) {
    const std::optional<Entity> player = world.select<PlayerControl, Shield>().first();
    if (!player) return 1.0f;
    const Shield* shield = world.peek<Shield>(*player);
    return shield->current / shield->max;
}

std::vector<EntityTemplate> player_pending_upgrades(const World& world) {
    const UpgradeBay* bay = player_bay(world);
    return bay ? bay->pending : std::vector<EntityTemplate>{};
}

float player_install_progress(const World& world) {
    const UpgradeBay* bay = player_bay(world);
    return bay ? static_cast<float>(bay->progress) / static_cast<float>(frames_per_install) : 0.0f;
}

void draw_status(World& world) {
    gauge(shield_top, player_shield_fraction(world), shield_colour);
    draw_upgrade_icons(world);
    // The icons are gone before anything else can see them.
    removal_step(world);
    gauge(progress_top, player_install_progress(world), progress_colour);
}
