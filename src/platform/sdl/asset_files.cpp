// Where asset files are opened, and the headers checked before decoding.

#include <algorithm>
#include <vector>

#include "platform/asset_path.h"
#include "platform/file_headers.h"
#include "platform/sdl/log.h"
#include "platform/sdl/sdl_state.h"

namespace sdl_backend {

namespace {

// Enough for a PNG's first chunk and the chunks a wave file puts before its
// sound data.
constexpr std::size_t header_bytes = 4096;

// A missing file gives an empty head, which the header readers take as an unknown format.
std::vector<unsigned char> read_head(const std::string& path) {
    std::vector<unsigned char> head(header_bytes);
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) return {};
    const std::size_t read = SDL_RWread(file, head.data(), 1, head.size());
    SDL_RWclose(file);
    // Cut to what was really read; otherwise a short file would show the parsers zero bytes it
    // does not hold.
    head.resize(read);
    return head;
}

}  // namespace

std::string asset_file(const char* name) { return asset_path(state().asset_folder, name); }

bool refuse_large_picture(const std::string& path, const char* name) {
    const auto size = png_size(read_head(path));
    // No PNG header means no claim to judge, so the file is not refused here.
    if (!size) return false;
    SDL_RendererInfo info{};
    if (state().renderer != nullptr) SDL_GetRendererInfo(state().renderer, &info);
    // Without a renderer both maxima stay 0, which picture_side_limit turns into its fixed limit
    // of 16384. A renderer allowing 8192 x 16384 gives 8192.
    const std::int64_t limit = picture_side_limit(std::min(info.max_texture_width, info.max_texture_height));
    if (size->width <= limit && size->height <= limit) return false;
    log_warning("TEXTURE: [%s] refused: its header claims %lld x %lld pixels, more than %lld a side", name,
                static_cast<long long>(size->width), static_cast<long long>(size->height),
                static_cast<long long>(limit));
    return true;
}

bool refuse_long_sound(const std::string& path, const char* name) {
    const auto seconds = wave_seconds(read_head(path));
    // Exactly the limit passes: 105,840,000 data bytes at 176,400 a second make 600 seconds. An
    // unreadable header passes as well.
    if (!seconds || *seconds <= static_cast<double>(max_sound_seconds)) return false;
    log_warning("SOUND: [%s] refused: its header claims %.0f seconds of sound, more than %lld", name,
                *seconds, static_cast<long long>(max_sound_seconds));
    return true;
}

}  // namespace sdl_backend

void SetAssetFolder(const char* folder) { sdl_backend::state().asset_folder = folder; }
