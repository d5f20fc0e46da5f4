/*
 * Turns what an update returned into console output and sound.
 */
#include "game/update_output.h"

#include <cstdio>

#include "assets/asset_cache.h"

void write_spawning_line(const UpdateOutput& output) {
    if (!output.spawned_frame) return;
    std::printf("Spawning on frame %llu\n", static_cast<unsigned long long>(*output.spawned_frame));
    // Output to a pipe is buffered, so this sends the line at once.
    std::fflush(stdout);
}

void play_sounds(const UpdateOutput& output) {
    for (const SoundHandle& sound : output.sounds) play_sound(sound);
}
