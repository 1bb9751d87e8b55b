#pragma once
#include <string>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/rect_transform.h"

namespace testing_support {

// The first object named `name` under `root` (itself included), active or not.
inline engine::GameObject* Child(engine::GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (engine::Transform* t : root.transform().children())
        if (engine::GameObject* g = Child(t->gameObject(), name)) return g;
    return nullptr;
}

// The screen point at the middle of a UI object, where a player would tap it.
inline engine::Vec2 Centre(engine::GameObject& g) {
    engine::Rect r = engine::RectTransform::Of(g).GetScreenRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

}  // namespace testing_support
