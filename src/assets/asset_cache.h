#pragma once
// Every texture and sound is obtained by file name here: each name is loaded
// at most once per run and shared from then on. A failed load (id 0 or
// source 0) is kept and handed out like any other; it draws and plays nothing.

#include <memory>
#include <string>
#include <string_view>

#include "platform/platform.h"

struct LoadedTexture {
    std::string file;  ///< the name it was requested by
    Texture2D texture;
};

struct LoadedSound {
    std::string file;  ///< the name it was requested by
    Sound sound;
};

/// Shared handles; the cache keeps one of each for the whole run.
using TextureHandle = std::shared_ptr<const LoadedTexture>;
using SoundHandle = std::shared_ptr<const LoadedSound>;

/// The texture of this file, loaded on the first request for this exact name.
TextureHandle texture_by_name(std::string_view file);
/// The sound of this file, loaded on the first request for this exact name.
SoundHandle sound_by_name(std::string_view file);

/// Plays the handle's sound from the beginning (nothing for an empty handle).
void play_sound(const SoundHandle& sound);
