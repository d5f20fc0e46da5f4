/*
 * Looks textures and sounds up by name on the headless platform and reads its load counts, which
 * show whether a lookup went to the file or was answered from an earlier one. Handles are compared
 * directly, so equal handles mean one shared entry, for files that load and for files that fail.
 */
#include "assets/asset_cache.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "storage/components.h"

namespace {

TEST(AssetCache, LoadsEachNameOnceAndSharesTheHandle) {
    const TextureHandle a = texture_by_name("player.png");
    const TextureHandle b = texture_by_name("player.png");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->texture.id, b->texture.id);
    EXPECT_EQ(a->file, "player.png");
    EXPECT_EQ(headless::load_count("player.png"), 1);
}

TEST(AssetCache, NamesDifferingInCaseAreDifferentEntries) {
    const SoundHandle lower = sound_by_name("laser001.wav");
    const SoundHandle upper = sound_by_name("LASER001.WAV");
    EXPECT_NE(lower, upper);
    EXPECT_EQ(headless::load_count("LASER001.WAV"), 1);
}

TEST(AssetCache, AFailedLoadIsKeptAndNeverRetried) {
    const SoundHandle missing = sound_by_name("no-such-file.wav");
    // A failed load still gives a handle that can be dereferenced; only the id of 0 inside it
    // tells the failure.
    EXPECT_EQ(missing->sound.source, 0u);
    EXPECT_EQ(sound_by_name("no-such-file.wav"), missing);
    EXPECT_EQ(headless::load_count("no-such-file.wav"), 1);

    const TextureHandle gone = texture_by_name("no-such-file.png");
    EXPECT_EQ(gone->texture.id, 0u);
    EXPECT_EQ(texture_by_name("no-such-file.png"), gone);
    EXPECT_EQ(headless::load_count("no-such-file.png"), 1);
}

TEST(AssetCache, PlayingASilentHandleDoesNothing) {
    headless::clear_sounds();
    play_sound(sound_by_name("no-such-file.wav"));
    play_sound(nullptr);
    EXPECT_TRUE(headless::sounds_played().empty());
}

TEST(AssetCache, DefaultsRequestTheirFilesEvenWhenReplaced) {
    DeathEffect effect;
    effect.set_sound("explosion001.wav");
    EXPECT_EQ(effect.sound->file, "explosion001.wav");
    // Building the effect has already requested its default sound, so replacing the sound
    // afterwards leaves both files with one load.
    EXPECT_EQ(headless::load_count("scilence.wav"), 1);
    EXPECT_EQ(headless::load_count("explosion001.wav"), 1);
}

}  // namespace
