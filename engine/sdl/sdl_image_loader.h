#pragma once
#include <optional>
#include <string>

#include "engine/render/image.h"

namespace engine {

// Decodes PNG (libpng, straight into the picture's buffer) and the other
// formats SDL_image knows into RGBA. A missing file yields nothing quietly
// (the caller reports it); a file that cannot be decoded is logged.
struct SdlImageLoader {
    // Sets up the PNG decoder here, so loaders on other threads find it ready.
    SdlImageLoader();
    std::optional<Image> operator()(const std::string& path) const;

private:
    static std::optional<Image> LoadOtherFormat(const std::string& path);
};

}  // namespace engine
