#pragma once
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/render/world_drawable.h"
#include "engine/render/sprite.h"

namespace engine {

// Draws a sprite at its object's world position, scale and rotation, seen
// through the main camera.
class SpriteRenderer : public WorldDrawable {
public:
    // By name (looked up in the SpriteLibrary when drawn, so a renamed sprite
    // follows), or a sprite pointer, which wins when set.
    std::string spriteName;
    const Sprite* sprite = nullptr;
    Color color{1, 1, 1, 1};
    float dissolveAmount = 0;  // 0 = whole, 1 = gone
    bool flipX = false, flipY = false;
    // World size at scale 1, in place of the sprite's own.
    std::optional<Vec2> size;
    // Point of the picture that sits on the object's position (0..1 from the
    // lower-left), in place of the sprite's own; (0.5, 0) stands a figure on it.
    std::optional<Vec2> pivot;

    void SetSprite(const std::string& name) {
        spriteName = name;
        sprite = nullptr;
    }
    void SetSprite(const Sprite* s) { sprite = s; }
    // The sprite drawn: the pointer, else the named one (the fallback picture
    // when missing), else null.
    const Sprite* CurrentSprite();
    // World size with the object's scale.
    Vec2 WorldSize();
    // Axis-aligned world rectangle covered (rotation ignored).
    Rect WorldBounds();

    void Draw(DrawList& out) override;

};

}  // namespace engine
