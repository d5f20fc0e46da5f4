#pragma once

#include <string>

#include "image.h"

/// Writes the image as an RGBA PNG through SDL2_image; throws
/// std::runtime_error naming the file on failure.
void save_png(const Image& image, const std::string& path);

/// Reads a PNG through SDL2_image into an RGBA image; throws on failure.
Image load_png(const std::string& path);
