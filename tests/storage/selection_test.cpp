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
