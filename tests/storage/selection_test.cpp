/*
 * Checks a set of entity numbers that has a length as well as members: the operations on two sets
 * of unequal length, the order of visiting, and the runs of neighbouring members. A number past
 * the length counts as no member. Many cases put members next to multiples of 64, where one word
 * of flags ends and the next begins, and a randomized test compares the runs with what for_each
 * visits.
 */
#include "storage/selection.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "storage/members.h"

namespace {

// Flag i decides whether i is a member, and false flags at the end still add to the length: {true,
// false} has length 2 and the single member 0.
Selection make(std::initializer_list<bool> flags) {
    Selection s(flags.size());
    std::size_t i = 0;
    for (bool f : flags) s.set(i++, f);
    return s;
}

TEST(Selection, IntersectTakesTheLongerLengthAndIsFalseBeyondTheShorter) {
    Selection a = make({true, true, true});
    Selection b = make({true, false, true, true, true, true});
    // Members 3 to 5 of b lie past the end of a, so they drop out, yet the result keeps all six
    // places.
    Selection r = intersect(a, b);
    EXPECT_EQ(r.size(), 6u);
    EXPECT_EQ(members(r), (std::vector<Entity>{0, 2}));
}

TEST(Selection, UniteKeepsMembersOfEither) {
    Selection r = unite(make({true}), make({false, false, true}));
    EXPECT_EQ(r.size(), 3u);
    EXPECT_EQ(members(r), (std::vector<Entity>{0, 2}));
}

// Lengths differ, and members sit past the shorter one's end, where the
// shorter one holds nothing.
TEST(Selection, OverlapsAndWithinAcrossLengthsAndWords) {
    Selection far(130);
    // 129 lies in the third word, which the short selections in the table do not have.
    far.set(129, true);
    struct Case {
        Selection a, b;
        bool overlaps, a_within_b;
    };
    // The empty selection is within every other and overlaps none, itself included. Extra length
    // without members does not matter, so {true, false} is within {true}.
    const Case cases[] = {
        {Selection(), Selection(), false, true},
        {make({true}), Selection(), false, false},
        {Selection(), make({true}), false, true},
        {make({true, false}), make({true}), true, true},
        {make({false, true}), make({true}), false, false},
        {make({false, true}), make({true, true, true}), true, true},
        {far, make({true}), false, false},
        {far, far, true, true},
        {make({true}), far, false, false},
    };
    for (const Case& c : cases) {
        // The index comes from the element's address, so c has to stay a reference into the array.
        const std::size_t line = static_cast<std::size_t>(&c - cases);
        EXPECT_EQ(overlaps(c.a, c.b), c.overlaps) << "case " << line;
        // Overlapping must not depend on the order of the arguments, while within does.
        EXPECT_EQ(overlaps(c.b, c.a), c.overlaps) << "case " << line;
        EXPECT_EQ(within(c.a, c.b), c.a_within_b) << "case " << line;
    }
}

TEST(Selection, VisitsInIncreasingOrderAcrossWords) {
    Selection s(200);
    // The numbers go in unsorted, so visiting them in the order of insertion would fail.
    for (std::size_t i : {199u, 3u, 64u, 63u, 128u}) s.set(i, true);
    EXPECT_EQ(members(s), (std::vector<Entity>{3, 63, 64, 128, 199}));
}

// Runs are maximal and cover exactly the members: they meet across word
// boundaries, and one that reaches the end stops at the length.
TEST(Selection, RunsAreTheMaximalStretchesOfMembers) {
    using Runs = std::vector<std::pair<Entity, Entity>>;
    struct Case {
        std::size_t length;
        std::vector<std::pair<std::size_t, std::size_t>> set;  // [first, end) stretches to set
        Runs runs;
    };
    // At length 130 the stretches {0, 2} and {2, 4} meet and become one run, as do {64, 128} and
    // {128, 129} across a word boundary. {60, 64} and {65, 70} stay two runs, because 64 is
    // missing.
    const Case cases[] = {
        {0, {}, {}},
        {200, {}, {}},
        {1, {{0, 1}}, {{0, 1}}},
        {64, {{0, 64}}, {{0, 64}}},
        {70, {{0, 70}}, {{0, 70}}},
        {200, {{63, 65}}, {{63, 65}}},
        {300, {{5, 6}, {7, 8}, {10, 192}, {256, 300}}, {{5, 6}, {7, 8}, {10, 192}, {256, 300}}},
        {130, {{0, 2}, {2, 4}, {64, 128}, {128, 129}}, {{0, 4}, {64, 129}}},
        {200, {{60, 64}, {65, 70}}, {{60, 64}, {65, 70}}},
        {200, {{127, 128}, {129, 131}}, {{127, 128}, {129, 131}}},
    };
    for (const Case& c : cases) {
        Selection s(c.length);
        for (auto [first, end] : c.set) {
            for (std::size_t i = first; i < end; ++i) s.set(i, true);
        }
        Runs runs;
        s.for_each_run([&](Entity first, Entity end) { runs.emplace_back(first, end); });
        EXPECT_EQ(runs, c.runs) << "case " << (&c - cases);
    }
}

// Selections of every density and of lengths across several words: the
// runs, laid end to end, are the members for_each visits, and no two meet.
TEST(Selection, RunsCoverExactlyTheMembersOfAnySelection) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 2000; ++trial) {
        Selection s(random() % 300);
        // The density goes from 0 to 100 percent, so empty and completely full selections can both
        // come up.
        const auto density = random() % 101;
        for (std::size_t i = 0; i < s.size(); ++i) s.set(i, random() % 100 < density);
        std::vector<Entity> covered;
        // Starting at -1 lets a first run begin at 0. The strict comparison below rejects a run
        // that begins where the last one ended, since those two should have been one.
        Entity last_end = -1;
        s.for_each_run([&](Entity first, Entity end) {
            EXPECT_LT(last_end, first);
            EXPECT_LT(first, end);
            last_end = end;
            for (Entity e = first; e < end; ++e) covered.push_back(e);
        });
        ASSERT_EQ(covered, members(s)) << "trial " << trial;
    }
}

TEST(Selection, FirstIsTheLowestMemberAcrossWords) {
    EXPECT_EQ(Selection().first(), std::nullopt);
    EXPECT_EQ(Selection(130).first(), std::nullopt);
    Selection s(200);
    // The higher member is set first, and the first word stays empty, so the search has to pass
    // over it to find 70.
    s.set(150, true);
    s.set(70, true);
    EXPECT_EQ(s.first(), 70);
}

}  // namespace
