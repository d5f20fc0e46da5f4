#pragma once
// The handles by which components name their pictures and sounds: shared,
// so copying a component shares the loaded file. What a handle points to
// (the loaded texture or sound) is defined by the asset cache, for the code
// that draws or plays it.

#include <memory>
#include <string_view>

struct LoadedTexture;
struct LoadedSound;

/// Shared handles; the cache keeps one of each for the whole run.
using TextureHandle = std::shared_ptr<const LoadedTexture>;
using SoundHandle = std::shared_ptr<const LoadedSound>;

/// The texture of this file, loaded on the first request for this exact name.
TextureHandle texture_by_name(std::string_view file);
/// The sound of this file, loaded on the first request for this exact name.
SoundHandle sound_by_name(std::string_view file);

/// The file name a handle was requested by ("-" for an empty handle).
std::string_view file_of(const TextureHandle& texture);
std::string_view file_of(const SoundHandle& sound);

/// Plays the handle's sound from the beginning (nothing for an empty handle).
/// Only programs play sounds: the rules note the sounds they start.
void play_sound(const SoundHandle& sound);

/// Whether the handle holds a sound that loaded: a failed load is handed out
/// like any other and plays nothing.
bool sound_loaded(const SoundHandle& sound);
