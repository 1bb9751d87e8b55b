#pragma once
#include <optional>
#include <string>

#include "engine/render/image.h"

namespace engine {

// Decodes PNG (and the other formats SDL_image knows) into RGBA. A missing
// file yields nothing quietly (the caller reports it); a file that cannot be
// decoded is logged.
struct SdlImageLoader {
    // Sets up the PNG decoder here, so loaders on other threads find it ready.
    SdlImageLoader();
    std::optional<Image> operator()(const std::string& path) const;
};

}  // namespace engine
