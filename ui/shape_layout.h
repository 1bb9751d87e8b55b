#pragma once
#include <functional>

#include "engine/component.h"
#include "engine/math.h"

// Lays a screen out anew for its parent's shape: `layout` gets the parent's
// size (canvas units) when the object is enabled and whenever that size
// changes, as when the window is resized.
class ShapeLayout : public engine::Component {
public:
    std::function<void(engine::Vec2)> layout;

protected:
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();
    engine::Vec2 laidOutFor_{-1, -1};
};
