#pragma once
#include "engine/component.h"
#include "engine/ui/i_layout_element.h"
#include "engine/ui/layout_inputs.h"

namespace engine {

// Sizes set by hand for one element, over what its graphics ask for. A
// negative value leaves that size to the others.
class LayoutElement : public Component, public ILayoutElement {
public:
    bool ignoreLayout = false;  // the parent's layout group leaves it alone
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    int priority = 1;

    float minSize(int axis) const override { return axis == 0 ? minWidth : minHeight; }
    float preferredSize(int axis) const override {
        return axis == 0 ? preferredWidth : preferredHeight;
    }
    float flexibleSize(int axis) const override {
        return axis == 0 ? flexibleWidth : flexibleHeight;
    }
    int layoutPriority() const override { return priority; }
    void AddLayoutInputs(LayoutInputs& in) const override {
        for (float v :
             {minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth, flexibleHeight})
            in.Add(v);
        in.Add(ignoreLayout);
        in.Add(priority);
    }
};

}  // namespace engine
