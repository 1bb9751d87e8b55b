/*
 * Creates a named child object under the given parent, places it in the parent's local space and
 * puts one renderer on it, filled from the arguments. Both functions return a reference to that
 * renderer, so a caller can go on to set what the arguments leave out, such as a label's text.
 */
#include "scenes/world_builder.h"

#include "core/style.h"

namespace world_builder {

engine::SpriteRenderer& MakeSprite(engine::Transform& parent, const std::string& name,
                                   const std::string& sprite, engine::Vec2 size,
                                   engine::Vec3 position, const char* layer, int order) {
    auto& g = engine::GameObject::Create(name, &parent);
    g.transform().SetLocalPosition(position);
    auto& r = g.AddComponent<engine::SpriteRenderer>();
    r.spriteName = sprite;
    r.size = size;
    r.sortingLayerName = layer;
    r.sortingOrder = order;
    return r;
}

engine::TextRenderer& MakeLabel(engine::Transform& parent, const std::string& name, float fontSize,
                                engine::Vec3 position, engine::Color color, const char* layer,
                                int order, bool bold) {
    auto& g = engine::GameObject::Create(name, &parent);
    g.transform().SetLocalPosition(position);
    auto& t = g.AddComponent<engine::TextRenderer>();
    t.fontSize = fontSize;
    t.color = color;
    t.sortingLayerName = layer;
    t.sortingOrder = order;
    // Without bold the label keeps whatever font a new TextRenderer starts with.
    if (bold) t.font = style::kFontBold;
    return t;
}

}  // namespace world_builder
