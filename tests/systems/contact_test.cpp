/*
 * Checks what one contact between two entities changes, first with single resolve_contact calls on
 * small hand-built worlds, then with a table of role pairs that also goes through
 * collision_system, and last with random crowds for contact_candidates. A contact call has a
 * direction: the first entity is the one affected, the second is the one that acts and may be
 * condemned. The outcome is read from the first entity's Shield or UpgradeBay, from the kill list
 * and from the noted sounds. Scenes are built fresh for each case, so no pick-up or hit carries
 * over into the next.
 */
#include "systems/contact.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "storage/canonical_text.h"
#include "systems/collision.h"
#include "systems/sound_files.h"

namespace {

// Keeps a missing number missing, so a case without a team ends up without a Team component
// instead of with some reserved number.
std::optional<Team> team_of(std::optional<std::int32_t> team) {
    if (!team) return std::nullopt;
    return Team{*team};
}

// A hit needs two sides that are not on the same team, and a side without a team counts as
// different from everything, even from another team-less side. The amount is subtracted as it is:
// 30 - 10 leaves 20, and 5 - 10 leaves -5. That negative value has to survive, because the death
// system kills only below zero; a clamp at 0 would keep the victim alive.
TEST(ResolveContact, HitRuleHonoursTeamsAndDoesNotClamp) {
    struct Case {
        const char* name;
        std::optional<std::int32_t> victim_team;
        std::optional<std::int32_t> damager_team;
        float shield;
        float amount;
        // Also decides whether the damager is condemned. It is separate from the shield value
        // because a hit of amount 0 leaves 30 at 30 and still uses up the damager.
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
        StartedSounds sounds;
        const Entity victim = create_entity(world);
        const Entity damager = create_entity(world);
        world.insert(victim, Body{});
        world.insert(victim, Shield{}.set_current(c.shield));
        world.insert(damager, Body{});
        world.insert(damager, Damage{c.amount});
        // Without a team nothing is inserted at all, so the rule meets an absent component here.
        if (auto t = team_of(c.victim_team)) world.insert(victim, *t);
        if (auto t = team_of(c.damager_team)) world.insert(damager, *t);

        resolve_contact(world, victim, damager, sounds);
        // Exact comparison is fine, since all the amounts are small whole numbers that a float
        // holds without rounding.
        EXPECT_EQ(world.get<Shield>(victim)->current, c.expected_shield) << c.name;
        // Comparing the whole list also proves that the victim is not on it and that the damager
        // is listed only once.
        EXPECT_EQ(world.kill_list, c.hurts ? std::vector<Entity>{damager} : std::vector<Entity>{}) << c.name;
    }
}

// One call handles one direction, so a caller that wants both sides resolved has to call twice
// with the arguments swapped. Neither entity has a Body, which shows that the hit rule does not
// depend on a position.
TEST(ResolveContact, OnlyTheDamagedSideChanges) {
    // The reverse call of an enemy shot against the player: the shot has no Shield.
    World world;
    StartedSounds sounds;
    const Entity player = create_entity(world);
    const Entity shot = create_entity(world);
    world.insert(player, Shield{}.set_current(50.0f));
    world.insert(player, Team{0});
    world.insert(shot, Damage{5.0f});
    world.insert(shot, Team{1});

    resolve_contact(world, shot, player, sounds);
    EXPECT_EQ(world.get<Shield>(player)->current, 50.0f);
    EXPECT_TRUE(world.kill_list.empty());

    // Only now is the player the first side: 50 - 5 leaves 45, and the shot is used up.
    resolve_contact(world, player, shot, sounds);
    EXPECT_EQ(world.get<Shield>(player)->current, 45.0f);
    EXPECT_EQ(world.kill_list, std::vector<Entity>{shot});
}

// A world with one player that is ready to collect. The player has neither Shield nor Team, so the
// hit rule stays out of the way unless a test adds a Shield itself.
struct PickUpField {
    World world;
    Entity player;
    StartedSounds sounds;  // what the contacts noted

    // The pending list starts with this many default templates in place of earlier pick-ups. Their
    // content is irrelevant to the slowdown, which depends on how many there are.
    explicit PickUpField(std::size_t already_pending) {
        player = create_entity(world);
        world.insert(player, Body{});
        world.insert(player, PlayerControl{});
        world.insert(player,
                     UpgradeBay{350.0f, 350.0f, std::vector<EntityTemplate>(already_pending), 0, nullptr});
    }
    // The caller picks x so that power-ups can be told apart later in the pending list. The
    // power-up need not overlap the player, because these tests call resolve_contact directly and
    // skip the search for touching circles.
    Entity add_power_up(float x) {
        const Entity e = create_entity(world);
        world.insert(e, Body{x, 20.0f, -100.0f, 5.0f});
        world.insert(e, CollisionRadius{20.0f});
        world.insert(e, CullLeft{});
        world.insert(e, Upgrade{}.set_pickup_sound("item-pickup.wav"));
        return e;
    }
    // Returns a copy, so call it again after each contact to see the new state. The player must
    // still have its UpgradeBay, as the result of get is dereferenced unchecked.
    UpgradeBay bay() const { return *world.get<UpgradeBay>(player); }
};

// The speed is 350 times 0.6 to the power of the pending count after the pick-up: 350 * 0.6 = 210,
// 350 * 0.36 = 126, 350 * 0.216 = 75.6. The field starts at speed 350 even with pick-ups already
// pending, so multiplying the current speed by 0.6 would give 210 in every row and fail the last
// two.
TEST(ResolveContact, EachPickUpSlowsTheShipByAnotherFactor) {
    const std::pair<std::size_t, float> cases[] = {{0, 210.0f}, {1, 126.0f}, {2, 75.6f}};
    for (const auto& [before, expected] : cases) {
        PickUpField field(before);
        const Entity power_up = field.add_power_up(10.0f);
        resolve_contact(field.world, field.player, power_up, field.sounds);

        // Powers of 0.6 have no exact binary form, hence the tolerance.
        EXPECT_NEAR(field.bay().speed, expected, 1e-3f) << before;
        ASSERT_EQ(field.bay().pending.size(), before + 1);
        // The base must stay untouched, or later pick-ups would be slowed from an already reduced
        // value.
        EXPECT_EQ(field.bay().base_speed, 350.0f);
        EXPECT_EQ(field.world.kill_list, std::vector<Entity>{power_up});
        EXPECT_EQ(sound_files(field.sounds), std::vector<std::string>{"item-pickup.wav"});
    }
}

TEST(ResolveContact, PickUpKeepsAWholeSnapshotOfThePowerUp) {
    PickUpField field(0);
    const Entity power_up = field.add_power_up(10.0f);
    // Taken before the contact, so that a change made to the power-up during the call could not
    // slip into the expected value.
    const EntityTemplate expected = template_from_entity(field.world, power_up);
    resolve_contact(field.world, field.player, power_up, field.sounds);

    // The copy is held in a local because kept refers into it; a reference taken from the
    // temporary that bay() returns would dangle after the statement.
    const UpgradeBay bay = field.bay();
    const EntityTemplate& kept = bay.pending.at(0);
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(kept.slot<Body>(), (Body{10.0f, 20.0f, -100.0f, 5.0f}));
    EXPECT_TRUE(kept.holds<CullLeft>());
    EXPECT_TRUE(kept.holds<CollisionRadius>());
    // The power-up itself is only condemned, not changed.
    EXPECT_TRUE(field.world.has<Upgrade>(power_up));
}

// Both orders have to give the same speed, 350 * 0.36 = 126, while the pending list keeps the
// order in which the contacts were resolved.
TEST(ResolveContact, TwoPickUpsInOneFrameEndAtTheSquaredFactorInEitherOrder) {
    for (const bool second_first : {false, true}) {
        PickUpField field(0);
        const Entity a = field.add_power_up(1.0f);
        const Entity b = field.add_power_up(2.0f);
        const Entity first = second_first ? b : a;
        const Entity second = second_first ? a : b;
        resolve_contact(field.world, field.player, first, field.sounds);
        resolve_contact(field.world, field.player, second, field.sounds);

        // The power is computed in double and narrowed to float before the multiplication. The
        // check that follows is exact, so rounding at another point could differ in the last bit
        // and fail.
        const float expected = 350.0f * static_cast<float>(std::pow(0.6, 2.0));
        EXPECT_EQ(field.bay().speed, expected);
        ASSERT_EQ(field.bay().pending.size(), 2u);
        // The x values 1 and 2 serve as labels that show which power-up was stored first.
        EXPECT_EQ(field.bay().pending[0].slot<Body>()->x, first == a ? 1.0f : 2.0f);
        EXPECT_EQ(field.bay().pending[1].slot<Body>()->x, second == a ? 1.0f : 2.0f);
    }
}

// Two ways to miss the rule: the player stands on the second side, or the first side has an
// UpgradeBay but no PlayerControl.
TEST(ResolveContact, PickUpNeedsAPlayerOnTheFirstSide) {
    PickUpField field(0);
    const Entity power_up = field.add_power_up(10.0f);
    resolve_contact(field.world, power_up, field.player, field.sounds);
    EXPECT_TRUE(field.bay().pending.empty());
    EXPECT_TRUE(field.world.kill_list.empty());

    // The bay stays in place, so this shows that owning one is not enough to collect.
    field.world.remove<PlayerControl>(field.player);
    resolve_contact(field.world, field.player, power_up, field.sounds);
    EXPECT_TRUE(field.bay().pending.empty());
    EXPECT_TRUE(sound_files(field.sounds).empty());
}

TEST(ResolveContact, PickUpThenHitInTheSameCall) {
    // A power-up that also does damage is both collected and a hit.
    PickUpField field(0);
    field.world.insert(field.player, Shield{}.set_current(20.0f));
    const Entity power_up = field.add_power_up(10.0f);
    field.world.insert(power_up, Damage{4.0f});
    resolve_contact(field.world, field.player, power_up, field.sounds);

    EXPECT_EQ(field.bay().pending.size(), 1u);
    EXPECT_EQ(field.world.get<Shield>(field.player)->current, 16.0f);
    // Each rule condemns the power-up on its own and the list is not made unique, so the same
    // entity appears twice. Whoever works off the kill list has to cope with such repeats.
    EXPECT_EQ(field.world.kill_list, (std::vector<Entity>{power_up, power_up}));
}

}  // namespace

namespace {

// The parts an entity can play in a contact.
enum class Kind { player, power_up, ship, shot, inert };

// Describes one side of a contact; add_party turns it into components.
struct PartySpec {
    Kind kind;
    // A row that leaves the team out, such as {power_up}, gets an entity without a Team component.
    std::optional<std::int32_t> team = std::nullopt;
};

// A circle at one spot, so that any two of them touch.
Entity add_party(World& world, const PartySpec& spec) {
    const Entity e = create_entity(world);
    world.insert(e, Body{100.0f, 100.0f, 0.0f, 0.0f});
    world.insert(e, CollisionRadius{20.0f});
    if (spec.team) world.insert(e, Team{*spec.team});
    // Each kind gets just the components that give it its role. A shot has no Shield and so cannot
    // be hit, and an inert party touches others without any rule applying to it.
    switch (spec.kind) {
        case Kind::player:
            world.insert(e, PlayerControl{});
            world.insert(e, UpgradeBay{350.0f, 350.0f, {}, 0, nullptr});
            // Must stay at 100, here and for ships, because was_hit takes any other value as a
            // hit.
            world.insert(e, Shield{}.set_current(100.0f));
            break;
        case Kind::power_up: world.insert(e, Upgrade{}.set_pickup_sound("item-pickup.wav")); break;
        case Kind::ship: world.insert(e, Shield{}.set_current(100.0f)); break;
        case Kind::shot: world.insert(e, Damage{10.0f}); break;
        case Kind::inert: break;
    }
    return e;
}

// What the second entity of a contact does to the first.
enum class Effect { none, pick_up, hit };

// Relies on add_party starting the pending list empty. An entity without a bay counts as having
// picked up nothing.
bool picked_up_something(const World& world, Entity e) {
    const std::optional<UpgradeBay> bay = world.get<UpgradeBay>(e);
    return bay && !bay->pending.empty();
}

// Compares with the starting value from add_party. An entity without a Shield counts as not hit.
bool was_hit(const World& world, Entity e) {
    const std::optional<Shield> shield = world.get<Shield>(e);
    return shield && shield->current != 100.0f;
}

bool condemned(const World& world, Entity e) {
    return std::find(world.kill_list.begin(), world.kill_list.end(), e) != world.kill_list.end();
}

// Runs each pair of roles in both call orders and then once through the whole collision system, so
// that a filter in the system that drops a pair the rules care about shows up as a missing effect.
TEST(ContactRules, EveryPairOfRolesThroughOneCallAndThroughTheCollisionSystem) {
    struct Case {
        const char* name;
        PartySpec a, b;
        Effect a_from_b;  ///< resolve_contact(a, b)
        Effect b_from_a;  ///< resolve_contact(b, a)
    };
    constexpr Kind player = Kind::player, power_up = Kind::power_up, ship = Kind::ship, shot = Kind::shot,
                   inert = Kind::inert;
    // This is the missing team, not Effect::none, which the rows always write out in full.
    constexpr std::nullopt_t none = std::nullopt;
    // In each row at most one side is affected. The collision part below depends on that: at least
    // one of its two checks then runs for every row.
    const Case cases[] = {
        {"player takes a power-up", {player, 0}, {power_up}, Effect::pick_up, Effect::none},
        {"a pick-up ignores teams", {player, 0}, {power_up, 0}, Effect::pick_up, Effect::none},
        {"two power-ups", {power_up}, {power_up}, Effect::none, Effect::none},
        {"two players", {player, 0}, {player, 0}, Effect::none, Effect::none},
        {"ship and power-up", {ship, 1}, {power_up}, Effect::none, Effect::none},
        {"shots pass power-ups", {power_up}, {shot, 1}, Effect::none, Effect::none},
        {"player and enemy shot", {player, 0}, {shot, 1}, Effect::hit, Effect::none},
        {"enemy shot and player", {shot, 1}, {player, 0}, Effect::none, Effect::hit},
        {"player and own shot", {player, 0}, {shot, 0}, Effect::none, Effect::none},
        {"ship and enemy shot", {ship, 1}, {shot, 0}, Effect::hit, Effect::none},
        {"ship and own team's shot", {ship, 1}, {shot, 1}, Effect::none, Effect::none},
        {"ships do not ram", {ship, 0}, {ship, 1}, Effect::none, Effect::none},
        {"shots do not cancel", {shot, 0}, {shot, 1}, Effect::none, Effect::none},
        {"inert circle and shot", {inert}, {shot, 1}, Effect::none, Effect::none},
        {"inert circle and player", {inert, 0}, {player, 0}, Effect::none, Effect::none},
        {"team-less ship and team-less shot", {ship, none}, {shot, none}, Effect::hit, Effect::none},
        {"team-less ship and shot of team -1", {ship, none}, {shot, -1}, Effect::hit, Effect::none},
        {"ship of team -2 and team-less shot", {ship, -2}, {shot, none}, Effect::hit, Effect::none},
        {"ship of team -1 and shot of team -2", {ship, -1}, {shot, -2}, Effect::hit, Effect::none},
        {"ship and shot of team -1", {ship, -1}, {shot, -1}, Effect::none, Effect::none},
        {"ship and shot of team -2", {ship, -2}, {shot, -2}, Effect::none, Effect::none},
    };
    // Effects on `first` from `second`, and whether `second` was consumed.
    const auto expect_effect = [](const World& world, Entity first, Effect effect, bool second_consumed,
                                  const std::string& what) {
        // All three facts are checked for every effect, so a pick-up that also lowered the shield
        // would fail, and so would an effect that left the second entity unconsumed.
        EXPECT_EQ(picked_up_something(world, first), effect == Effect::pick_up) << what;
        EXPECT_EQ(was_hit(world, first), effect == Effect::hit) << what;
        EXPECT_EQ(second_consumed, effect != Effect::none) << what;
    };
    for (const Case& c : cases) {
        // Each order gets its own world, since the first call may already have changed a shield or
        // filled the kill list. The creation order stays the same; only the argument order is
        // swapped.
        for (const bool a_first : {true, false}) {
            World world;
            StartedSounds sounds;
            const Entity a = add_party(world, c.a);
            const Entity b = add_party(world, c.b);
            const Entity first = a_first ? a : b;
            const Entity second = a_first ? b : a;
            resolve_contact(world, first, second, sounds);
            const Effect expected = a_first ? c.a_from_b : c.b_from_a;
            expect_effect(world, first, expected, condemned(world, second),
                          std::string(c.name) + ", one call");
            // The acting side may be condemned, but its own shield and bay must not change in this
            // call.
            EXPECT_FALSE(was_hit(world, second) || picked_up_something(world, second)) << c.name;
        }

        // The collision system: its filters keep every pair a rule acts on.
        World world;
        StartedSounds sounds;
        const Entity a = add_party(world, c.a);
        const Entity b = add_party(world, c.b);
        collision_system(world, start_screen, sounds);
        const std::string what = std::string(c.name) + ", collision system";
        // The system deletes consumed entities itself, so consumption shows as a missing Body
        // instead of a kill list entry. A side is inspected only if the other one does nothing to
        // it in return, that is, if it was not consumed itself. For a player and a power-up only
        // the player is checked, as the power-up is gone.
        if (c.b_from_a == Effect::none) expect_effect(world, a, c.a_from_b, !world.has<Body>(b), what);
        if (c.a_from_b == Effect::none) expect_effect(world, b, c.b_from_a, !world.has<Body>(a), what);
    }
}

// A small random crowd: any mix of the components the rules read, teams
// from a small palette so that sides of one team and of several both occur.
World random_parties(std::mt19937& rng) {
    World world;
    // Index 0 is the team-less choice, for which no Team is inserted below.
    const std::optional<std::int32_t> palette[] = {std::nullopt, -2, -1, 0, 1};
    // Zero is included, so empty crowds are tested too.
    const int count = std::uniform_int_distribution<int>(0, 10)(rng);
    const std::size_t first_team = std::uniform_int_distribution<std::size_t>(0, 4)(rng);
    std::bernoulli_distribution often(0.35);
    for (int i = 0; i < count; ++i) {
        const Entity e = create_entity(world);
        // The draws are independent, so one entity can be player and power-up at once, or carry
        // both Shield and Damage. Such entities make the pair of an entity with itself worth
        // testing.
        if (often(rng)) world.insert(e, PlayerControl{});
        if (often(rng)) world.insert(e, Upgrade{});
        if (often(rng)) world.insert(e, Shield{});
        if (often(rng)) world.insert(e, Damage{1.0f});
        // Most entities share the crowd's first team: 0.65 from the fallback plus 0.35 / 5 from
        // the own draw gives a chance of 0.72. With fully independent teams, crowds of a single
        // team would be rare.
        const std::size_t t = often(rng) ? std::uniform_int_distribution<std::size_t>(0, 4)(rng) : first_team;
        if (palette[t]) world.insert(e, Team{*palette[t]});
    }
    return world;
}

// Gives the failure message one line per entity number, so a failing crowd can be rebuilt by hand.
std::string crowd_text(const World& world) {
    std::string out;
    for (Entity e = 0; e < world.next_entity; ++e) {
        out += std::to_string(e) + " " + canonical_text(template_from_entity(world, e)) + "\n";
    }
    return out;
}

// Keeps the order of for_each. The expected list below is filled through for_each as well, so the
// two can be compared element by element.
std::vector<Entity> entities_in(const Selection& s) {
    std::vector<Entity> out;
    s.for_each([&](Entity e) { out.push_back(e); });
    return out;
}

// Compares contact_candidates with a brute-force answer: an entity is kept if contact_matters
// holds for it and at least one selected entity.
TEST(ContactCandidates, KeepsExactlyThoseARuleCouldActOnWithAnotherOrItself) {
    // The fixed seed makes a failing round come back on the next run of the same build.
    std::mt19937 rng(31337);
    for (int round = 0; round < 2000; ++round) {
        const World world = random_parties(rng);
        // Some of the crowd takes no part: the selection decides who is asked.
        Selection selected(static_cast<std::size_t>(world.next_entity));
        for (Entity e = 0; e < world.next_entity; ++e) {
            // An entity left out here can neither be kept nor serve as the partner that keeps
            // another.
            selected.set(static_cast<std::size_t>(e), std::bernoulli_distribution(0.85)(rng));
        }

        std::vector<Entity> expected;
        selected.for_each([&](Entity e) {
            bool kept = false;
            selected.for_each([&](Entity other) {
                // There is no test for e == other, so the pair of an entity with itself counts.
                // The loop cannot stop early, but once kept is true the short circuit skips the
                // remaining rule checks.
                kept = kept || contact_matters(contact_party(world, e), contact_party(world, other));
            });
            if (kept) expected.push_back(e);
        });
        ASSERT_EQ(entities_in(contact_candidates(world, selected)), expected) << "round " << round << ":\n"
                                                                              << crowd_text(world);
    }
}

}  // namespace
