/*
 * Maps sorting layer names to their place in a fixed back-to-front table and back, with null,
 * unknown names and indices out of range giving the default layer.
 */
#include <array>
#include <cstring>

#include "engine/render/drawable.h"

namespace engine::SortingLayers {
namespace {
constexpr std::array<const char*, 8> kLayers = {"Background", "Default", "Map",     "Characters",
                                                "Cards",      "Dice",    "Effects", "Foreground"};
// Must stay the index of "Default" if kLayers is reordered.
constexpr int kDefault = 1;
}  // namespace

int IndexOf(const char* name) {
    if (!name) return kDefault;
    for (size_t i = 0; i < kLayers.size(); ++i)
        if (std::strcmp(kLayers[i], name) == 0) return static_cast<int>(i);
    return kDefault;
}

int Count() {
    return static_cast<int>(kLayers.size());
}

const char* Name(int index) {
    if (index < 0 || index >= Count()) return kLayers[kDefault];
    return kLayers[static_cast<size_t>(index)];
}

}  // namespace engine::SortingLayers
