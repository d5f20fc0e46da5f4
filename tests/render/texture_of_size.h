#pragma once
// A texture of a chosen size, as if loaded: drawing depends on the size
// alone, so the render tests do not depend on which art is in the folder.

#include <cstdint>
#include <memory>

#include "assets/asset_cache.h"
#include "storage/components.h"

inline TextureHandle texture_of_size(int w, int h, std::uint32_t id = 900) {
    return std::make_shared<const LoadedTexture>(LoadedTexture{"test.png", Texture2D{id, w, h, 1, 7}});
}
