#pragma once
#include <filesystem>
#include <string>

#include "canvas.h"

namespace asset_gen {

// The sizes a desktop's icon theme is given.
inline constexpr int kIconSizes[] = {64, 128, 256, 512};

// Writes `picture` scaled to each of kIconSizes as <dir>/<N>x<N>/apps/<name>.png,
// the hicolor theme's layout. False (with the failing file named on stderr)
// when one cannot be written.
bool WriteIconSet(const Canvas& picture, const std::filesystem::path& dir, const std::string& name);

}  // namespace asset_gen
