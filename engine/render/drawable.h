#pragma once
#include <string>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

// Order of drawing: world first (by sorting layer, then order), overlay
// canvases last (by their sort order); equal keys keep registration order.
struct SortKey {
    enum Band { World = 0, Overlay = 1 };
    int band = World;
    int layer = 0;  // sorting layer index (see SortingLayers)
    int order = 0;  // order in layer
};

// Anything that draws: sprite renderers, line renderers, canvases. Registered
// while enabled.
class Drawable {
public:
    virtual ~Drawable() = default;
    virtual SortKey GetSortKey() const = 0;
    virtual void Draw(DrawList& out) = 0;
};

// Sorting layers by name, in drawing order (first is drawn first, so lies
// behind): "Background", "Default", "Map", "Characters", "Cards", "Dice",
// "Effects", "Foreground".
namespace SortingLayers {
int IndexOf(const char* name);  // unknown names are "Default"
inline int IndexOf(const std::string& name) {
    return IndexOf(name.c_str());
}
int Count();
const char* Name(int index);  // "Default" when out of range
}  // namespace SortingLayers

// Collects the frame's draw list from every registered drawable.
class RenderWorld {
public:
    static RenderWorld& Instance();
    void Register(Drawable* d);
    void Unregister(Drawable* d);
    // Appends every enabled drawable's commands in drawing order.
    void Build(DrawList& out);
    // The whole frame: clears `out`, takes the clear colour from the main
    // camera (when there is one), then Build.
    void BuildFrame(DrawList& out);
    size_t Count() const { return drawables_.size(); }
    void Clear() { drawables_.clear(); }

private:
    std::vector<Drawable*> drawables_;
};

}  // namespace engine
