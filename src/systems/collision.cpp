#include "systems/collision.h"

#include <vector>

#include "systems/circle_grid.h"
#include "systems/contact.h"

namespace {

// The circles of `selected`, in entity order.
struct Participants {
    std::vector<Entity> entities;
    std::vector<Circle> circles;
};

Participants participants_of(const World& world, const Selection& selected) {
    Participants out;
    const std::size_t count = selected.count();
    out.entities.reserve(count);
    out.circles.reserve(count);
    selected.for_each([&](Entity e) {
        const Body& body = *world.find<Body>(e);
        out.entities.push_back(e);
        out.circles.push_back(Circle{Vec2{body.x, body.y}, world.find<CollisionRadius>(e)->radius});
    });
    return out;
}

std::vector<ContactPair> as_contacts(const std::vector<CirclePair>& pairs, const Participants& participants) {
    std::vector<ContactPair> out;
    out.reserve(pairs.size());
    for (const CirclePair& pair : pairs) {
        out.push_back(ContactPair{participants.entities[pair.first], participants.entities[pair.second]});
    }
    return out;
}

}  // namespace

std::vector<ContactPair> find_contact_pairs(const World& world, ScreenSize screen) {
    const Participants participants = participants_of(world, world.select<Body, CollisionRadius>());
    return as_contacts(overlapping_pairs(participants.circles, screen), participants);
}

void collision_system(World& world, ScreenSize screen, StartedSounds& sounds) {
    // Only entities that some contact rule could involve take part, and only
    // pairs that a rule acts on are tested: late in the level shots touching
    // shots, and ships touching their own team's shots, are nearly all pairs.
    const Participants participants =
        participants_of(world, contact_candidates(world, world.select<Body, CollisionRadius>()));
    const std::vector<ContactParty> parties = contact_parties(world, participants.entities);
    const std::vector<CirclePair> pairs = overlapping_pairs(
        participants.circles, screen,
        [&](std::uint32_t a, std::uint32_t b) { return contact_matters(parties[a], parties[b]); });

    // Contacts change shields, bays and the kill list, never a body or a
    // radius, so finding every pair first resolves the same pairs in the
    // same order as resolving them while the cells are visited.
    for (const ContactPair& pair : as_contacts(pairs, participants)) {
        resolve_contact(world, pair.first, pair.second, sounds);
        resolve_contact(world, pair.second, pair.first, sounds);
    }
    removal_step(world);
}
