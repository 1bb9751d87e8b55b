#pragma once
#include <string>

#include "canvas.h"

namespace asset_gen {

// Writes a PNG through SDL_image; false on failure.
bool SavePng(const Canvas& canvas, const std::string& path);

}  // namespace asset_gen
