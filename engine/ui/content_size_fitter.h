#pragma once
#include "engine/component.h"

namespace engine {

// Sizes its own element to what its content asks for (a label's text, a
// layout group's children), per axis.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() { Fit(0); }
    void SetLayoutVertical() { Fit(1); }

private:
    void Fit(int axis);
};

}  // namespace engine
