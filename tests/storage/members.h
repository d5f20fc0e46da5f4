#pragma once
// A selection's members as a list, for comparing sets in tests.

#include <vector>

#include "storage/selection.h"

inline std::vector<Entity> members(const Selection& s) {
    std::vector<Entity> out;
    s.for_each([&](Entity e) { out.push_back(e); });
    return out;
}
