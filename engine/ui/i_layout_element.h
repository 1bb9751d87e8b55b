#pragma once

namespace engine {

class LayoutInputs;

// A component that tells the layout how big its element wants to be. Axis 0
// is horizontal, 1 vertical. The inputs are computed children first, the
// horizontal axis before the vertical one (a label's height depends on the
// width it was given). A negative size means "no opinion".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minSize(int /*axis*/) const { return -1; }
    virtual float preferredSize(int /*axis*/) const { return -1; }
    virtual float flexibleSize(int /*axis*/) const { return -1; }
    // Among several on one object, the highest priority with an opinion wins.
    virtual int layoutPriority() const { return 0; }
    // Adds every field the sizes above depend on, so the canvas can tell a
    // screen that needs a new layout from one that does not.
    virtual void AddLayoutInputs(LayoutInputs& in) const = 0;
};

}  // namespace engine
