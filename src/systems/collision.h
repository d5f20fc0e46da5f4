#pragma once
// Finds overlapping collision circles through a coarse screen grid and resolves each pair once.

#include <vector>

#include "storage/world.h"

/// Two overlapping participants, first < second.
struct ContactPair {
    Entity first;
    Entity second;
    bool operator==(const ContactPair&) const = default;
};

/// Every overlapping pair that shares a grid cell, once each, in the order the
/// collision system resolves them: by the first cell (column by column, each
/// column top to bottom) that holds both, then by first, then by second.
std::vector<ContactPair> find_contact_pairs(const World& world);

/// Resolves every pair of find_contact_pairs in both directions, then runs the removal step.
void collision_system(World& world);
