/*
 * Checks that a Keyframe puts a game back exactly and that a KeyframeStore thins its keyframes to
 * stay within a bound in bytes. The restore tests compare state blocks and entity templates, and
 * one plays both games on afterwards. The store tests offer a state frame by frame and read back
 * which frames remain. They use an empty state, so that bounds can be counted in keyframes of one
 * size, except the last, which plays a real game and measures the heap.
 */
#include "app/keyframe_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/heap_use.h"
#include "game/frame.h"
#include "game/state_block.h"
#include "level_gen/enemy_prefabs.h"
#include "level_gen/player_prefab.h"
#include "level_gen/power_up_prefabs.h"
#include "level_gen/rng.h"
#include "platform/headless.h"
#include "platform/headless/headless_guard.h"
#include "replay/key_script.h"

namespace {

// Moving, firing and resizes, so that shots, kills, free entity numbers and
// a changed screen are part of the states kept.
constexpr const char* played_script =
    "0 D\n40 F\n90 size 800 600\n120 A\n300 WF\n700 SF\n1300 size 1300 750\n1301 DF\n2500 -\n2600 WAF\n"
    "4000 F\n5400 end\n";

// A game played from played_script, one frame pass at a time.
struct Played {
    GameState state;
    InputTracker tracker;
    KeyScriptPlayer player{read_key_script_text(played_script).instructions};

    Played() { start_up(state); }
    // Runs forward only: a game already at or past `frame` is left as it is. The state's own frame
    // number picks the input for its next update.
    void run_to(std::uint64_t frame) {
        while (state.frame_number < frame) update(state, tracker.next(player.sample(state.frame_number)));
    }
};

class KeyframeTest : public testing::Test {
protected:
    KeyframeTest() { headless::set_draw_recording(false); }
    const HeadlessGuard guard;
};

// Every entity as a template: its components compared by value, the shared
// handles by what they point to.
std::vector<EntityTemplate> entities_of(const World& world) {
    // Freed numbers are walked too, so an entity's place in the list is its number, and two worlds
    // holding the same entities under other numbers compare as different.
    std::vector<EntityTemplate> entities;
    for (Entity e = 0; e < world.next_entity; ++e) entities.push_back(template_from_entity(world, e));
    return entities;
}

TEST_F(KeyframeTest, ARestoredStateIsTheStateKeptAndGoesOnAsTheSimulator) {
    struct Case {
        const char* name;
        std::uint64_t kept_at;
        std::uint64_t restored_into;  // where the state put back into stands
    };
    const std::vector<Case> cases = {
        {"the start, into a later state", 0, 3000},
        {"the first update, into the start", 1, 0},
        {"shots in flight on a resized screen", 130, 2000},
        {"after kills, with numbers freed, into a smaller state", 2700, 40},
        {"into the very state it was made of", 1500, 1500},
    };
    for (const Case& c : cases) {
        Played kept;
        kept.run_to(c.kept_at);
        const Keyframe keyframe = Keyframe::of(kept.state, kept.tracker, kept.player.position());
        const std::string block = state_block(kept.state);
        const std::vector<EntityTemplate> entities = entities_of(kept.state.world);

        // This second game has a state, tracker and script position of its own, which the restore
        // must replace and not add to.
        Played into;
        into.run_to(c.restored_into);
        KeyScriptPlayer::Position position;
        // The restore hands the script position back through `position`; go_to must then apply it,
        // or the player would read on from where `into` had stood.
        keyframe.restore(into.state, into.tracker, position);
        into.player.go_to(position);
        EXPECT_EQ(state_block(into.state), block) << c.name;
        EXPECT_EQ(entities_of(into.state.world), entities) << c.name;
        EXPECT_EQ(into.state.world.free_entities, kept.state.world.free_entities) << c.name;
        EXPECT_EQ(into.state.schedule, kept.state.schedule) << c.name;

        // Playing on tests what the comparisons above may not show. The case kept at 1 runs to
        // 401, over the script's lines at 40, 90, 120 and 300, so a wrong script position would
        // come out here.
        kept.run_to(c.kept_at + 400);
        into.run_to(c.kept_at + 400);
        EXPECT_EQ(state_block(into.state), state_block(kept.state)) << c.name << ": 400 updates on";
    }
}

TEST_F(KeyframeTest, KeepsEveryKindOfComponentValue) {
    // A player with upgrades queued and a sound of its own, ships whose
    // weapons hold shot templates and sounds and whose deaths spawn groups,
    // a gap left by a removal, and an entity condemned but not yet removed.
    GameState state;
    World& world = state.world;
    Isaac64 rng = isaac64_unseeded();
    const Entity player = spawn(player_prefab(), world);
    UpgradeBay bay = *world.get<UpgradeBay>(player);
    bay.pending = {damage_up_prefab(1.0f, 2.0f), shield_up_prefab(3.0f, 4.0f)};
    bay.progress = 7;
    world.insert(player, bay);
    const Entity gone = spawn(enemy1_prefab(900.0f, 100.0f, rng), world);
    spawn(enemy4_prefab(900.0f, 200.0f, rng), world);
    spawn(enemy5_prefab(900.0f, 300.0f, rng), world);
    const Entity condemned = spawn(fire_rate_up_prefab(500.0f, 400.0f), world);
    // Destroyed after the later ships were spawned, so that none of them takes its number and the
    // gap is still there when the keyframe is made.
    destroy_entity(world, gone);
    // Put on the list by hand with no update run, so the entity is still in the world and the
    // keyframe has to carry both it and the list.
    world.kill_list.push_back(condemned);
    state.frame_number = 1234;
    state.input = UpdateInput{KeySet{3}, KeySet{1}, KeySet{4}, ScreenSize{800, 600}};
    const InputTracker tracker{KeySet{17}};

    const Keyframe keyframe = Keyframe::of(state, tracker);
    GameState restored;
    InputTracker restored_tracker;
    KeyScriptPlayer::Position position;
    keyframe.restore(restored, restored_tracker, position);

    EXPECT_EQ(entities_of(restored.world), entities_of(world));
    EXPECT_EQ(restored.world.get<UpgradeBay>(player), bay);
    EXPECT_EQ(restored.world.next_entity, world.next_entity);
    EXPECT_EQ(restored.world.free_entities, world.free_entities);
    EXPECT_EQ(restored.world.kill_list, world.kill_list);
    EXPECT_EQ(restored.frame_number, 1234u);
    EXPECT_EQ(restored.input.screen, (ScreenSize{800, 600}));
    EXPECT_EQ(restored.input.released, KeySet{4});
    EXPECT_EQ(restored_tracker.held_before, KeySet{17});
    EXPECT_EQ(state_block(restored), state_block(state));
}

// The frames a store keeps, oldest first.
std::vector<std::uint64_t> kept_frames(const KeyframeStore& store) {
    std::vector<std::uint64_t> frames;
    // Steps down from the newest by asking for the frame before the last one found, and stops at
    // 0, where *f - 1 would wrap round to the largest number. With 0 and 240 kept, it asks at 239,
    // gets 0 and ends.
    for (auto f = store.newest(); f; f = *f == 0 ? std::nullopt : store.frame_at_or_before(*f - 1))
        frames.insert(frames.begin(), *f);
    return frames;
}

// What one keyframe of an empty game's state holds in a store.
std::size_t one_keyframe() {
    KeyframeStore store;
    store.offer(GameState{}, {});
    return store.bytes();
}

// Offers an empty game's state before every update from `from` to `to`,
// checking the bound after each.
void offer_frames(KeyframeStore& store, std::uint64_t from, std::uint64_t to) {
    GameState state;
    for (std::uint64_t f = from; f <= to; ++f) {
        state.frame_number = f;
        store.offer(state, {});
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_LE(store.bytes(), store.policy().bound) << "after frame " << f;
    }
}

TEST(KeyframeStore, ASpreadThinsEvenlyDoublingTheIntervalAndKeepsTheStart) {
    // Room for ten keyframes and a half: the half is slack, so that ten fit and an eleventh does
    // not.
    KeyframeStore store({10 * one_keyframe() + one_keyframe() / 2, 120, std::nullopt});
    offer_frames(store, 0, 1200 - 1);
    EXPECT_EQ(store.interval(), 120u) << "ten fit";
    EXPECT_EQ(kept_frames(store).size(), 10u);
    // Frame 1200 is the eleventh, after 0 to 1080. Doubling the interval lets the odd multiples of
    // 120 go, which leaves six.
    offer_frames(store, 1200, 1200);
    EXPECT_EQ(store.interval(), 240u) << "the eleventh thins them";
    EXPECT_EQ(kept_frames(store), (std::vector<std::uint64_t>{0, 240, 480, 720, 960, 1200}));
    // Frame 2400 is the next eleventh, which makes the interval 480, and frame 4800 the one after,
    // which makes it 960.
    offer_frames(store, 1201, 4800);
    EXPECT_EQ(store.interval(), 960u);
    EXPECT_EQ(kept_frames(store), (std::vector<std::uint64_t>{0, 960, 1920, 2880, 3840, 4800}));
}

TEST(KeyframeStore, FindsTheNearestAtOrBefore) {
    KeyframeStore store;
    offer_frames(store, 100, 250);  // keyframes at 120 and 240
    struct Case {
        std::uint64_t frame;
        std::optional<std::uint64_t> nearest;
    };
    for (const Case& c : std::vector<Case>{
             {0, std::nullopt}, {119, std::nullopt}, {120, 120}, {239, 120}, {240, 240}, {100000, 240}}) {
        EXPECT_EQ(store.frame_at_or_before(c.frame), c.nearest) << c.frame;
        GameState state;
        // No keyframe stands at 7, so finding it afterwards shows that the state was not touched.
        state.frame_number = 7;
        InputTracker tracker;
        KeyScriptPlayer::Position player;
        EXPECT_EQ(store.restore_at_or_before(c.frame, state, tracker, player), c.nearest) << c.frame;
        EXPECT_EQ(state.frame_number, c.nearest.value_or(7)) << c.frame << ": left alone when there is none";
    }
}

TEST(KeyframeStore, TheRecentPastLetsTheOldestGoAndKeepsItsSpan) {
    const std::size_t one = one_keyframe();
    struct Case {
        const char* name;
        std::size_t bound;
        std::uint64_t interval;  // at the end
    };
    // At 60 apart, twenty keyframes span 19 * 60 = 1140 frames, more than the 600 asked for, so
    // the interval stays. Five span 240 at 60, 480 at 120 and 960 at 240, so it doubles twice.
    for (const Case& c : std::vector<Case>{{"room for twenty a second apart", 20 * one + one / 2, 60},
                                           {"room for fewer than the span needs", 5 * one + one / 2, 240}}) {
        KeyframeStore store({c.bound, 60, 600});
        GameState state;
        for (std::uint64_t f = 0; f <= 6000; ++f) {
            state.frame_number = f;
            store.offer(state, {});
            ASSERT_LE(store.bytes(), c.bound) << c.name << ", frame " << f;
            ASSERT_GT(*store.newest() + store.interval(), f) << c.name << ": the newest stays";
            // Until a keyframe at 600 or later exists there is no full span to keep, so the check
            // waits for it.
            if (*store.newest() >= 600) {
                ASSERT_LE(*store.oldest() + 600, *store.newest()) << c.name << ", frame " << f;
            }
        }
        EXPECT_EQ(store.interval(), c.interval) << c.name;
    }
    KeyframeStore store({20 * one + one / 2, 60, 600});
    offer_frames(store, 0, 6000);
    EXPECT_EQ(kept_frames(store).front(), 6000u - 19 * 60) << "the oldest went first";
}

TEST(KeyframeStore, ARewindDropsTheKeyframesAfterItAndTakesThemAnew) {
    KeyframeStore store(KeyframePolicy::recent());
    offer_frames(store, 0, 1200);
    // Keyframes fall on multiples of 60 here, so the newest left is 600 and 660 is wanted again.
    // The offers up to 700 then take 660 and stop short of 720.
    store.drop_after(630);
    EXPECT_EQ(store.newest(), 600u);
    EXPECT_TRUE(store.wants(660));
    offer_frames(store, 631, 700);
    EXPECT_EQ(store.newest(), 660u);
}

TEST_F(KeyframeTest, TheBoundHoldsForTheHeapAsTheProcessMeasuresIt) {
    // Small enough that the keyframes of a minute and a half are thinned.
    const std::size_t bound = 96 << 10;
    Played played;
    KeyframeStore store({bound, 120, std::nullopt});
    const std::size_t heap_before = heap_bytes_in_use();
    while (played.state.frame_number < 5400) {
        store.offer(played.state, played.tracker, played.player.position());
        played.run_to(played.state.frame_number + 1);
    }
    // At the first interval of 120, the 5400 updates would leave 45 keyframes; a longer interval
    // shows that some had to go.
    ASSERT_GT(store.interval(), 120u) << "the bound was reached";
    const std::size_t counted = store.bytes();
    // The game stands still from here on, so the fall in the heap comes from the keyframes let go
    // by the assignment. The store's own count is read first because the assignment replaces it.
    const std::size_t before = heap_bytes_in_use();
    ASSERT_GT(before, heap_before) << "the heap is measured";
    store = KeyframeStore();
    const std::size_t freed = before - heap_bytes_in_use();
    EXPECT_LE(freed, bound);
    EXPECT_NEAR(static_cast<double>(freed), static_cast<double>(counted), 0.1 * static_cast<double>(counted))
        << "the store's own count agrees with the heap";
}

}  // namespace
