#pragma once
// Every texture and sound is obtained by file name here: each name is loaded
// at most once per run and shared from then on. A failed load (id 0 or
// source 0) is kept and handed out like any other; it draws and plays nothing.

#include <string>

#include "assets/handles.h"
#include "platform/platform.h"

struct LoadedTexture {
    std::string file;  ///< the name it was requested by
    Texture2D texture;
};

struct LoadedSound {
    std::string file;  ///< the name it was requested by
    Sound sound;
};
