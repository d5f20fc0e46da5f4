/*
 * Pins down the store that keeps one component type in slots indexed by entity number, with a
 * membership list beside them. Each test fills a storage of its own through insert and then reads
 * it back through has, get, find, length and membership, which must agree with one another. Plain
 * integers cover slots and lengths, a shared pointer covers the release of handles, and the Team
 * storage covers the sets kept per key.
 */
#include "storage/component_storage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "storage/components.h"

namespace {

using Numbers = ComponentStorage<int, StoragePolicy::bare>;

TEST(ComponentStorage, InsertGrowsBothListsToTheEntityAndReturnsNothingNew) {
    Numbers s;
    // Entity numbers index the lists directly, so the first insert at 5 needs six slots, 0 to 5,
    // and the five below it must read as empty.
    EXPECT_EQ(s.insert(5, 42), std::nullopt);
    EXPECT_EQ(s.length(), 6u);
    EXPECT_EQ(s.membership().size(), 6u);
    for (Entity e = 0; e < 5; ++e) {
        EXPECT_FALSE(s.has(e));
        EXPECT_EQ(s.get(e), std::nullopt);
    }
    EXPECT_TRUE(s.has(5));
    EXPECT_EQ(s.get(5), 42);
}

TEST(ComponentStorage, InsertOverAnExistingValueReturnsItAndKeepsTheLength) {
    Numbers s;
    s.insert(2, 1);
    EXPECT_EQ(s.insert(2, 7), 1);
    // The insert at 2 already made slot 0 without filling it, so nothing comes back and the length
    // stays 3.
    EXPECT_EQ(s.insert(0, 3), std::nullopt);
    EXPECT_EQ(s.length(), 3u);
    EXPECT_EQ(s.get(2), 7);
}

TEST(ComponentStorage, RemoveNeverGrowsAndClearsOnlyItsSlot) {
    Numbers s;
    EXPECT_EQ(s.remove(9), std::nullopt);
    EXPECT_EQ(s.length(), 0u);

    s.insert(3, 30);
    EXPECT_EQ(s.remove(1), std::nullopt);  // within the length, holds nothing
    EXPECT_EQ(s.remove(3), 30);
    EXPECT_EQ(s.remove(3), std::nullopt);
    EXPECT_FALSE(s.has(3));
    EXPECT_EQ(s.get(3), std::nullopt);
    EXPECT_EQ(s.find(3), nullptr);
    EXPECT_EQ(s.length(), 4u);
    // The old value may still lie in the slot; it is not handed back.
    EXPECT_EQ(s.insert(3, 31), std::nullopt);
}

TEST(ComponentStorage, RemovingAValueWithAHandleLetsGoOfItAtOnce) {
    ComponentStorage<std::shared_ptr<int>, StoragePolicy::owning> s;
    auto handle = std::make_shared<int>(1);
    s.insert(0, handle);
    // The test and the slot each hold a reference, so the count is 2 here; a removal that only
    // cleared the membership would leave it there.
    s.remove(0);
    EXPECT_EQ(handle.use_count(), 1);
}

TEST(ComponentStorage, NegativeAndFarNumbersHoldNothing) {
    Numbers s;
    s.insert(1, 1);
    // The storage has slots 0 and 1, so 2 is the first number past its end.
    for (Entity e : {Entity{-1}, Entity{2}, Entity{1} << 40}) {
        EXPECT_FALSE(s.has(e));
        EXPECT_EQ(s.get(e), std::nullopt);
        EXPECT_EQ(s.find(e), nullptr);
    }
}

TEST(ComponentStorage, GetReturnsAnIndependentCopy) {
    ComponentStorage<std::string, StoragePolicy::owning> s;
    s.insert(0, "abc");
    std::string copy = *s.get(0);
    copy += "def";
    EXPECT_EQ(s.get(0), "abc");
}

TEST(ComponentStorage, ACopiedMembershipIsASnapshot) {
    Numbers s;
    s.insert(1, 1);
    Selection snapshot = s.membership();
    s.insert(4, 4);
    s.remove(1);
    EXPECT_TRUE(snapshot[1]);
    EXPECT_FALSE(snapshot[4]);
    // The storage has grown to five slots by now, but the copy keeps its two and answers false for
    // 4.
    EXPECT_EQ(snapshot.size(), 2u);
}

}  // namespace

namespace {

TEST(ComponentStorage, FindReachesOnlyAPresentValueInPlace) {
    Numbers s;
    s.insert(2, 5);
    int* value = s.find(2);
    ASSERT_NE(value, nullptr);
    *value += 1;
    EXPECT_EQ(s.get(2), 6);
    for (Entity e : {Entity{-1}, Entity{0}, Entity{3}, Entity{100}}) EXPECT_EQ(s.find(e), nullptr) << e;
    EXPECT_EQ(s.length(), 3u) << "find never grows the storage";
}

// Each team's set follows every insert, replacement and removal, so it
// always holds exactly the entities whose value has that team.
TEST(ComponentStorage, SortedValuesKeepOneSetPerKey) {
    ComponentStorage<Team> s;
    auto holders = [&](std::int32_t key) {
        std::vector<Entity> out;
        for (const ValueSets::Entry& e : s.value_sets().entries()) {
            if (e.key == key) e.holders.for_each([&](Entity m) { out.push_back(m); });
        }
        return out;
    };
    s.insert(3, Team{0});
    s.insert(70, Team{1});
    s.insert(5, Team{0});
    EXPECT_EQ(holders(0), (std::vector<Entity>{3, 5}));
    EXPECT_EQ(holders(1), (std::vector<Entity>{70}));

    s.insert(5, Team{0});  // the same team again stays in its set
    // Entity 3 has to leave the set of team 0 as it enters that of team 1, or it would be listed
    // under both.
    s.insert(3, Team{1});  // a new team replaces the old one
    s.remove(70);
    s.remove(4);  // holds nothing
    s.remove(500);
    EXPECT_EQ(holders(0), (std::vector<Entity>{5}));
    EXPECT_EQ(holders(1), (std::vector<Entity>{3}));
    // Inserting 70 made the storage 71 long, and the sets must keep that length too.
    for (const ValueSets::Entry& e : s.value_sets().entries()) EXPECT_EQ(e.holders.size(), s.length());
}

}  // namespace
