#include "systems/circle_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/platform.h"

// Which participant lands in which cell is decided by the exact
// circle-rectangle test, but only against the few cells that the circle's
// bounding box can reach, so the cost grows with the participants and not
// with participants x cells.
//
// Instead of a set of handled pairs, a pair is resolved in the first cell
// (in visiting order) that holds both of its entities: each participant
// keeps its own short, sorted list of cells, and the lists of the two are
// compared. That resolves each pair once, in the cell where a handled set
// would have let it through.
//
// Inside a cell, candidate pairs come from a sweep over bounding boxes
// sorted by their left edge rather than from every pair of the cell; the
// pairs found are then put back into the cell's own order.

namespace {

constexpr int first_column = -2;
constexpr int last_column = 11;
constexpr int first_row = -2;
constexpr int last_row = 6;
constexpr int row_count = last_row - first_row + 1;
constexpr int cell_count = (last_column - first_column + 1) * row_count;

// Slack that keeps the bounding-box shortcuts a superset of the float tests:
// relative and absolute rounding of squares and sums, and of integer cell
// edges converted to float.
constexpr double relative_slack = 1e-5;
constexpr double absolute_slack = 1e-3;
constexpr double cell_slack = 1e-4;

constexpr double unbounded = std::numeric_limits<double>::infinity();

struct Participant {
    std::uint32_t index;  ///< position in the input
    Vec2 centre;
    float radius;
    double left, right, top, bottom;  ///< bounding box with slack
};

struct CellSize {
    int width;
    int height;
};

struct Span {
    int first;
    int last;  ///< inclusive; empty when first > last
};

int cell_index(int column, int row) { return (column - first_column) * row_count + (row - first_row); }

Rectangle cell_rectangle(int column, int row, CellSize size) {
    return Rectangle{column * size.width, row * size.height, size.width, size.height};
}

// NaN goes to `low`; everything else is clamped, so the cast below is defined.
// After clamping v + 16 is positive, so truncating it floors it; the rounding
// of the sum is far inside the slack already subtracted or added to v.
int clamped_cell(double v, int low, int high) {
    const double lo = low;
    const double hi = high;
    v = v > lo ? v : lo;
    v = v < hi ? v : hi;
    return static_cast<int>(v + 16.0) - 16;
}

// The cells along one axis that a box from `low` to `high` may touch.
Span candidate_span(double low, double high, int cell, int first, int last) {
    // Cells of size 0 all sit on the line 0: only the exact test can tell.
    if (cell <= 0) return {first, last};
    return {std::max(first, clamped_cell(low / cell - cell_slack, first - 1, last + 1)),
            std::min(last, clamped_cell(high / cell + cell_slack, first - 1, last + 1))};
}

// Bounding box of the circle as the float tests see it, or nothing when the
// circle cannot touch anything (NaN anywhere, or an infinite centre with a
// finite reach).
bool make_participant(std::uint32_t index, const Circle& circle, Participant& out) {
    const float x = circle.centre.x;
    const float y = circle.centre.y;
    const float radius = circle.radius;
    if (std::isnan(x) || std::isnan(y) || std::isnan(radius)) return false;
    out = Participant{index, circle.centre, radius, -unbounded, unbounded, -unbounded, unbounded};
    // When the squared radius overflows the exact tests accept any finite distance.
    if (std::isinf(radius * radius)) return true;
    if (std::isinf(x) || std::isinf(y)) return false;
    const double reach = std::fabs(static_cast<double>(radius)) * (1.0 + relative_slack) + absolute_slack;
    out.left = x - reach;
    out.right = x + reach;
    out.top = y - reach;
    out.bottom = y + reach;
    return true;
}

struct Grid {
    std::vector<Participant> participants;     ///< increasing index
    std::vector<std::uint32_t> cells_start;    ///< participant i's cells: [start[i], start[i + 1])
    std::vector<std::uint8_t> cells;           ///< cell indices, increasing per participant
    std::vector<std::uint32_t> members_start;  ///< cell k's members: [start[k], start[k + 1])
    std::vector<std::uint32_t> members;        ///< participant indices, by box left edge per cell
};

void collect_participants(std::span<const Circle> circles, Grid& grid) {
    grid.participants.reserve(circles.size());
    for (std::uint32_t i = 0; i < circles.size(); ++i) {
        Participant p;
        if (make_participant(i, circles[i], p)) grid.participants.push_back(p);
    }
}

void place_in_cells(Grid& grid, CellSize size) {
    grid.cells_start.reserve(grid.participants.size() + 1);
    grid.cells.reserve(grid.participants.size() * 2);
    for (const Participant& p : grid.participants) {
        grid.cells_start.push_back(static_cast<std::uint32_t>(grid.cells.size()));
        const Span columns = candidate_span(p.left, p.right, size.width, first_column, last_column);
        const Span rows = candidate_span(p.top, p.bottom, size.height, first_row, last_row);
        for (int c = columns.first; c <= columns.last; ++c) {
            for (int r = rows.first; r <= rows.last; ++r) {
                if (CheckCollisionCircleRec(p.centre, p.radius, cell_rectangle(c, r, size))) {
                    grid.cells.push_back(static_cast<std::uint8_t>(cell_index(c, r)));
                }
            }
        }
    }
    grid.cells_start.push_back(static_cast<std::uint32_t>(grid.cells.size()));
}

// Counting sort of (participant, cell) by cell, visiting the participants
// from the leftmost bounding box on: every cell lists its members sorted by
// the left edge of their boxes, ready for a sweep along x.
// Ties may come in any order: the sweep finds the same candidates whichever
// of two equal left edges comes first, and the pairs found are sorted again.
// So a plain sort of (edge, participant) records will do, which is much
// cheaper than a stable sort through the participant list.
void list_members(Grid& grid) {
    std::vector<std::pair<double, std::uint32_t>> by_left(grid.participants.size());
    for (std::uint32_t i = 0; i < by_left.size(); ++i) by_left[i] = {grid.participants[i].left, i};
    std::sort(by_left.begin(), by_left.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    grid.members_start.assign(cell_count + 1, 0);
    for (std::uint8_t k : grid.cells) ++grid.members_start[k + 1u];
    for (int k = 0; k < cell_count; ++k) grid.members_start[k + 1] += grid.members_start[k];
    std::vector<std::uint32_t> next(grid.members_start.begin(), grid.members_start.end() - 1);
    grid.members.resize(grid.cells.size());
    for (const auto& [left, i] : by_left) {
        for (std::uint32_t at = grid.cells_start[i]; at < grid.cells_start[i + 1]; ++at) {
            grid.members[next[grid.cells[at]]++] = i;
        }
    }
}

// The first cell holding both participants (both lists are sorted).
int first_shared_cell(const Grid& grid, std::uint32_t a, std::uint32_t b) {
    std::uint32_t i = grid.cells_start[a];
    std::uint32_t j = grid.cells_start[b];
    const std::uint32_t i_end = grid.cells_start[a + 1];
    const std::uint32_t j_end = grid.cells_start[b + 1];
    while (i < i_end && j < j_end) {
        if (grid.cells[i] == grid.cells[j]) return grid.cells[i];
        if (grid.cells[i] < grid.cells[j]) {
            ++i;
        } else {
            ++j;
        }
    }
    return cell_count;
}

// A cell member's box, copied next to its neighbours for the sweep.
struct SweepBox {
    double left, right, top, bottom;
    std::uint32_t participant;
};

// The pairs that meet first in cell k, in the order the cell's list would
// visit them: by the lower participant, then by the higher one. Candidates
// come from a sweep over the boxes' x ranges; the exact circle test decides.
void pairs_of_cell(const Grid& grid, int k, const CirclePairFilter& keep, std::vector<SweepBox>& boxes,
                   std::vector<std::uint64_t>& found, std::vector<CirclePair>& out) {
    boxes.clear();
    for (std::uint32_t m = grid.members_start[k]; m < grid.members_start[k + 1]; ++m) {
        const Participant& p = grid.participants[grid.members[m]];
        boxes.push_back(SweepBox{p.left, p.right, p.top, p.bottom, grid.members[m]});
    }
    found.clear();
    const std::size_t n = boxes.size();
    for (std::size_t i = 0; i < n; ++i) {
        const SweepBox p = boxes[i];
        for (std::size_t j = i + 1; j < n; ++j) {
            const SweepBox& q = boxes[j];
            if (q.left > p.right) break;  // sorted by left: nobody further on reaches back
            if (q.top > p.bottom || p.top > q.bottom) continue;
            const std::uint32_t a = std::min(p.participant, q.participant);
            const std::uint32_t b = std::max(p.participant, q.participant);
            const Participant& first = grid.participants[a];
            const Participant& second = grid.participants[b];
            if (keep && !keep(first.index, second.index)) continue;
            if (!CheckCollisionCircles(first.centre, first.radius, second.centre, second.radius)) continue;
            if (first_shared_cell(grid, a, b) != k) continue;
            found.push_back(std::uint64_t{a} << 32 | b);  // sorts as (a, b)
        }
    }
    std::sort(found.begin(), found.end());
    for (const std::uint64_t key : found) {
        out.push_back(
            CirclePair{grid.participants[key >> 32].index, grid.participants[key & 0xffffffffu].index});
    }
}

}  // namespace

std::vector<CirclePair> overlapping_pairs(std::span<const Circle> circles, ScreenSize screen,
                                          const CirclePairFilter& keep) {
    const CellSize size{screen.width / 10, screen.height / 5};
    Grid grid;
    collect_participants(circles, grid);
    place_in_cells(grid, size);
    list_members(grid);
    std::vector<CirclePair> pairs;
    std::vector<SweepBox> boxes;
    std::vector<std::uint64_t> found;
    for (int k = 0; k < cell_count; ++k) pairs_of_cell(grid, k, keep, boxes, found, pairs);
    return pairs;
}
