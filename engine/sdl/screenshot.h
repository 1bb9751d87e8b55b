#pragma once
#include <optional>
#include <string>

#include "engine/render/draw_list.h"
#include "engine/render/image.h"

namespace engine {

// Renders a draw list with SDL's software renderer into a width x height
// picture. Needs no window or video device.
std::optional<Image> RenderToImage(const DrawList& list, int width, int height);

// Writes an RGBA picture as a PNG file; false (and a logged error) on failure.
bool SavePng(const Image& image, const std::string& path);

// The frame as the world stands now (RenderWorld through the main camera), at
// the screen size, written as a PNG.
bool Screenshot(const std::string& path);

}  // namespace engine
