#pragma once
// The collision system: the entities' collision circles go through the
// circle grid, and the contact rules act on each overlapping pair once.

#include <vector>

#include "common/window_size.h"
#include "storage/world.h"
#include "systems/started_sounds.h"

/// Two overlapping participants, first < second.
struct ContactPair {
    Entity first;
    Entity second;
    bool operator==(const ContactPair&) const = default;
};

/// Every overlapping pair of entities with a Body and a CollisionRadius, once
/// each, in the circle grid's order (`overlapping_pairs`), which is the order
/// the collision system resolves them in.
std::vector<ContactPair> find_contact_pairs(const World& world, ScreenSize screen);

/// Resolves every pair of find_contact_pairs in both directions, noting the
/// sounds the contacts start in `sounds`, then runs the removal step.
void collision_system(World& world, ScreenSize screen, StartedSounds& sounds);
