#pragma once
// Finds the overlapping pairs among a set of circles through a coarse grid
// laid over the screen. Pure geometry: it knows nothing of entities or of
// what a contact does.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "common/vec2.h"
#include "common/window_size.h"

/// A collision circle.
struct Circle {
    Vec2 centre;
    float radius;
};

/// Two overlapping circles, by their positions in the input, first < second.
struct CirclePair {
    std::uint32_t first;
    std::uint32_t second;
    bool operator==(const CirclePair&) const = default;
};

/// Whether a pair of circles (by position, first < second) is worth testing;
/// an empty filter keeps every pair.
using CirclePairFilter = std::function<bool(std::uint32_t first, std::uint32_t second)>;

/// Every pair of overlapping circles that share a cell, once each, in this
/// order: by the first cell that holds both (column by column, each column
/// top to bottom), then by first, then by second. The grid is the screen cut
/// into 10 x 5 cells plus two cells of margin on every side; a circle's cells
/// are those its exact circle-rectangle test touches, and a circle with a NaN
/// in it touches none. Pairs the filter rejects are left out.
std::vector<CirclePair> overlapping_pairs(std::span<const Circle> circles, ScreenSize screen,
                                          const CirclePairFilter& keep = {});
