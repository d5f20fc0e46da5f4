// Sound through SDL_mixer. Every loaded sound gets a mixer channel of its
// own, so playing a sound that is still playing restarts it. Without an
// audio device every sound is silent and the game goes on.

#include "platform/sdl/log.h"
#include "platform/sdl/sdl_state.h"

namespace sdl_backend {

namespace {

bool open_audio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_warning("AUDIO: no audio device could be opened (%s); sounds are silent", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log_warning("AUDIO: no audio device could be opened (%s); sounds are silent", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(0);
    log_info("AUDIO: device opened with the '%s' driver", SDL_GetCurrentAudioDriver());
    return true;
}

// With no device the file is still read, so that a missing or broken file
// is reported the same way in both cases.
void check_wave_file(const std::string& path, const char* file_name) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &spec, &buffer, &length) == nullptr) {
        log_warning("SOUND: [%s] could not be loaded: %s", file_name, SDL_GetError());
        return;
    }
    SDL_FreeWAV(buffer);
}

}  // namespace

}  // namespace sdl_backend

void InitAudioDevice() {
    sdl_backend::State& s = sdl_backend::state();
    if (!s.audio_open) s.audio_open = sdl_backend::open_audio();
    sdl_backend::apply_volume();
}

Sound LoadSound(const char* file_name) {
    sdl_backend::State& s = sdl_backend::state();
    const std::string path = sdl_backend::asset_file(file_name);
    if (sdl_backend::refuse_long_sound(path, file_name)) return Sound{0, 0, 0};
    if (!s.audio_open) {
        sdl_backend::check_wave_file(path, file_name);
        return Sound{0, 0, 0};
    }
    // Opened separately so that a missing file is reported as such.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) {
        sdl_backend::log_warning("SOUND: [%s] could not be loaded: %s", file_name, SDL_GetError());
        return Sound{0, 0, 0};
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 1);
    if (chunk == nullptr) {
        sdl_backend::log_warning("SOUND: [%s] could not be loaded: %s", file_name, Mix_GetError());
        return Sound{0, 0, 0};
    }
    s.chunks.push_back(chunk);
    const auto source = static_cast<std::uint32_t>(s.chunks.size());
    Mix_AllocateChannels(static_cast<int>(s.chunks.size()));
    sdl_backend::log_info("SOUND: [%s] loaded as source %u", file_name, source);
    return Sound{source, source, AUDIO_S16SYS};
}

void PlaySound(Sound sound) {
    const sdl_backend::State& s = sdl_backend::state();
    if (!s.audio_open || sound.source == 0 || sound.source > s.chunks.size()) return;
    // Playing on a busy channel halts it first: the sound starts over.
    Mix_PlayChannel(static_cast<int>(sound.source) - 1, s.chunks[sound.source - 1], 0);
}
