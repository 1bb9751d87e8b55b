#pragma once
#include <string>

#include "engine/component.h"
#include "engine/render/drawable.h"

namespace engine {

// A component drawn in the world band by its sorting layer and order; it is
// in the frame's draw list while enabled.
class WorldDrawable : public Component, public Drawable {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    SortKey GetSortKey() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace engine
