// Pictures, loaded by the name as given (relative names from the asset
// folder) into textures of the window's renderer. A picture that cannot be
// read, or whose header claims more than a texture can hold, yields id 0,
// which draws nothing.

#include <SDL_image.h>

#include "platform/sdl/log.h"
#include "platform/sdl/sdl_state.h"

Texture2D LoadTexture(const char* file_name) {
    sdl_backend::State& s = sdl_backend::state();
    if (s.renderer == nullptr) {
        sdl_backend::log_warning("TEXTURE: [%s] not loaded: the window is not open", file_name);
        return Texture2D{0, 0, 0, 0, 0};
    }
    const std::string path = sdl_backend::asset_file(file_name);
    if (sdl_backend::refuse_large_picture(path, file_name)) return Texture2D{0, 0, 0, 0, 0};
    SDL_Texture* texture = IMG_LoadTexture(s.renderer, path.c_str());
    if (texture == nullptr) {
        sdl_backend::log_warning("TEXTURE: [%s] could not be loaded: %s", file_name, IMG_GetError());
        return Texture2D{0, 0, 0, 0, 0};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    int width = 0, height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    s.textures.push_back(texture);
    const auto id = static_cast<std::uint32_t>(s.textures.size());
    sdl_backend::log_info("TEXTURE: [%s] loaded as id %u (%d x %d)", file_name, id, width, height);
    // Every texture reports one mipmap level and format 7 (8-bit red, green,
    // blue and alpha), whatever layout the renderer keeps its pixels in.
    return Texture2D{id, width, height, 1, 7};
}
