#include "storage/selection.h"

#include <gtest/gtest.h>

namespace {

Selection make(std::initializer_list<bool> flags) {
    Selection s(flags.size());
    std::size_t i = 0;
    for (bool f : flags) s.set(i++, f);
    return s;
}

std::vector<Entity> members(const Selection& s) {
    std::vector<Entity> out;
    s.for_each([&](Entity e) { out.push_back(e); });
    return out;
}

TEST(Selection, IntersectTakesTheLongerLengthAndIsFalseBeyondTheShorter) {
    Selection a = make({true, true, true});
    Selection b = make({true, false, true, true, true, true});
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
    far.set(129, true);
    struct Case {
        Selection a, b;
        bool overlaps, a_within_b;
    };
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
        const std::size_t line = static_cast<std::size_t>(&c - cases);
        EXPECT_EQ(overlaps(c.a, c.b), c.overlaps) << "case " << line;
        EXPECT_EQ(overlaps(c.b, c.a), c.overlaps) << "case " << line;
        EXPECT_EQ(within(c.a, c.b), c.a_within_b) << "case " << line;
    }
}

TEST(Selection, VisitsInIncreasingOrderAcrossWords) {
    Selection s(200);
    for (std::size_t i : {199u, 3u, 64u, 63u, 128u}) s.set(i, true);
    EXPECT_EQ(members(s), (std::vector<Entity>{3, 63, 64, 128, 199}));
}

TEST(Selection, FirstIsTheLowestMemberAcrossWords) {
    EXPECT_EQ(Selection().first(), std::nullopt);
    EXPECT_EQ(Selection(130).first(), std::nullopt);
    Selection s(200);
    s.set(150, true);
    s.set(70, true);
    EXPECT_EQ(s.first(), 70);
}

}  // namespace
