#include "systems/contact.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/headless.h"

namespace {

std::optional<Team> team_of(std::optional<std::int32_t> team) {
    if (!team) return std::nullopt;
    return Team{*team};
}

TEST(ResolveContact, HitRuleHonoursTeamsAndDoesNotClamp) {
    struct Case {
        const char* name;
        std::optional<std::int32_t> victim_team;
        std::optional<std::int32_t> damager_team;
        float shield;
        float amount;
        bool hurts;
        float expected_shield;
    };
    const Case cases[] = {
        {"other team", 0, 1, 30.0f, 10.0f, true, 20.0f},
        {"same team", 1, 1, 30.0f, 10.0f, false, 30.0f},
        {"neither has a team", std::nullopt, std::nullopt, 30.0f, 10.0f, true, 20.0f},
        {"team-less damager", 7, std::nullopt, 30.0f, 10.0f, true, 20.0f},
        {"team-less victim", std::nullopt, 7, 30.0f, 10.0f, true, 20.0f},
        // Having no team is not a team number: negative teams are ordinary ones.
        {"team-less victim vs team -1", std::nullopt, -1, 30.0f, 10.0f, true, 20.0f},
        {"team-less damager vs team -2", -2, std::nullopt, 30.0f, 10.0f, true, 20.0f},
        {"same negative team", -1, -1, 30.0f, 10.0f, false, 30.0f},
        {"zero damage still consumes", 0, 1, 30.0f, 0.0f, true, 30.0f},
        {"not clamped at zero", 0, 1, 5.0f, 10.0f, true, -5.0f},
    };
    for (const Case& c : cases) {
        World world;
        const Entity victim = create_entity(world);
        const Entity damager = create_entity(world);
        world.insert(victim, Body{});
        world.insert(victim, Shield{}.set_current(c.shield));
        world.insert(damager, Body{});
        world.insert(damager, Damage{c.amount});
        if (auto t = team_of(c.victim_team)) world.insert(victim, *t);
        if (auto t = team_of(c.damager_team)) world.insert(damager, *t);

        resolve_contact(world, victim, damager);
        EXPECT_EQ(world.get<Shield>(victim)->current, c.expected_shield) << c.name;
        EXPECT_EQ(world.kill_list, c.hurts ? std::vector<Entity>{damager} : std::vector<Entity>{}) << c.name;
    }
}

TEST(ResolveContact, OnlyTheDamagedSideChanges) {
    // The reverse call of an enemy shot against the player: the shot has no Shield.
    World world;
    const Entity player = create_entity(world);
    const Entity shot = create_entity(world);
    world.insert(player, Shield{}.set_current(50.0f));
    world.insert(player, Team{0});
    world.insert(shot, Damage{5.0f});
    world.insert(shot, Team{1});

    resolve_contact(world, shot, player);
    EXPECT_EQ(world.get<Shield>(player)->current, 50.0f);
    EXPECT_TRUE(world.kill_list.empty());

    resolve_contact(world, player, shot);
    EXPECT_EQ(world.get<Shield>(player)->current, 45.0f);
    EXPECT_EQ(world.kill_list, std::vector<Entity>{shot});
}

struct PickUpField {
    World world;
    Entity player;

    explicit PickUpField(std::size_t already_pending) {
        headless::clear_sounds();
        player = create_entity(world);
        world.insert(player, Body{});
        world.insert(player, PlayerControl{});
        world.insert(player,
                     UpgradeBay{350.0f, 350.0f, std::vector<EntityTemplate>(already_pending), 0, nullptr});
    }
    Entity add_power_up(float x) {
        const Entity e = create_entity(world);
        world.insert(e, Body{x, 20.0f, -100.0f, 5.0f});
        world.insert(e, CollisionRadius{20.0f});
        world.insert(e, CullLeft{});
        world.insert(e, Upgrade{}.set_pickup_sound("item-pickup.wav"));
        return e;
    }
    UpgradeBay bay() const { return *world.get<UpgradeBay>(player); }
};

TEST(ResolveContact, EachPickUpSlowsTheShipByAnotherFactor) {
    const std::pair<std::size_t, float> cases[] = {{0, 210.0f}, {1, 126.0f}, {2, 75.6f}};
    for (const auto& [before, expected] : cases) {
        PickUpField field(before);
        const Entity power_up = field.add_power_up(10.0f);
        resolve_contact(field.world, field.player, power_up);

        EXPECT_NEAR(field.bay().speed, expected, 1e-3f) << before;
        ASSERT_EQ(field.bay().pending.size(), before + 1);
        EXPECT_EQ(field.bay().base_speed, 350.0f);
        EXPECT_EQ(field.world.kill_list, std::vector<Entity>{power_up});
        EXPECT_EQ(headless::sounds_played(), std::vector<std::string>{"item-pickup.wav"});
    }
}

TEST(ResolveContact, PickUpKeepsAWholeSnapshotOfThePowerUp) {
    PickUpField field(0);
    const Entity power_up = field.add_power_up(10.0f);
    const EntityTemplate expected = template_from_entity(field.world, power_up);
    resolve_contact(field.world, field.player, power_up);

    const UpgradeBay bay = field.bay();
    const EntityTemplate& kept = bay.pending.at(0);
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(kept.slot<Body>(), (Body{10.0f, 20.0f, -100.0f, 5.0f}));
    EXPECT_TRUE(kept.holds<CullLeft>());
    EXPECT_TRUE(kept.holds<CollisionRadius>());
    // The power-up itself is only condemned, not changed.
    EXPECT_TRUE(field.world.has<Upgrade>(power_up));
}

TEST(ResolveContact, TwoPickUpsInOneFrameEndAtTheSquaredFactorInEitherOrder) {
    for (const bool second_first : {false, true}) {
        PickUpField field(0);
        const Entity a = field.add_power_up(1.0f);
        const Entity b = field.add_power_up(2.0f);
        const Entity first = second_first ? b : a;
        const Entity second = second_first ? a : b;
        resolve_contact(field.world, field.player, first);
        resolve_contact(field.world, field.player, second);

        const float expected = 350.0f * static_cast<float>(std::pow(0.6, 2.0));
        EXPECT_EQ(field.bay().speed, expected);
        ASSERT_EQ(field.bay().pending.size(), 2u);
        EXPECT_EQ(field.bay().pending[0].slot<Body>()->x, first == a ? 1.0f : 2.0f);
        EXPECT_EQ(field.bay().pending[1].slot<Body>()->x, second == a ? 1.0f : 2.0f);
    }
}

TEST(ResolveContact, PickUpNeedsAPlayerOnTheFirstSide) {
    PickUpField field(0);
    const Entity power_up = field.add_power_up(10.0f);
    resolve_contact(field.world, power_up, field.player);
    EXPECT_TRUE(field.bay().pending.empty());
    EXPECT_TRUE(field.world.kill_list.empty());

    field.world.remove<PlayerControl>(field.player);
    resolve_contact(field.world, field.player, power_up);
    EXPECT_TRUE(field.bay().pending.empty());
    EXPECT_TRUE(headless::sounds_played().empty());
}

TEST(ResolveContact, PickUpThenHitInTheSameCall) {
    // A power-up that also does damage is both collected and a hit.
    PickUpField field(0);
    field.world.insert(field.player, Shield{}.set_current(20.0f));
    const Entity power_up = field.add_power_up(10.0f);
    field.world.insert(power_up, Damage{4.0f});
    resolve_contact(field.world, field.player, power_up);

    EXPECT_EQ(field.bay().pending.size(), 1u);
    EXPECT_EQ(field.world.get<Shield>(field.player)->current, 16.0f);
    EXPECT_EQ(field.world.kill_list, (std::vector<Entity>{power_up, power_up}));
}

}  // namespace
