#pragma once
#include <utility>
#include <vector>

namespace engine {

class Canvas;
class CanvasGroup;
class Component;
class ContentSizeFitter;
class Graphic;
class ILayoutElement;
class LayoutElement;
class LayoutGroup;
class RectMask2D;

// The components of one screen element that the canvas and the layout look
// at, sorted out once (RectTransform::parts() keeps them until the object's
// components change), so the per-frame passes need no type lookups.
struct UiParts {
    std::vector<Graphic*> graphics;
    std::vector<CanvasGroup*> groups;
    std::vector<std::pair<Component*, ILayoutElement*>> layoutElements;
    std::vector<ContentSizeFitter*> fitters;
    std::vector<LayoutGroup*> layoutGroups;
    LayoutElement* layoutElement = nullptr;
    RectMask2D* mask = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace engine
