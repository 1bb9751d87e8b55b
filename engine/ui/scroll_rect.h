#pragma once
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace engine {

// A content taller than its viewport (this object, which should clip it with a
// RectMask2D), moved up and down by a scrollbar and by the mouse wheel over the
// viewport. The content hangs from the viewport's top edge.
class ScrollRect : public Component {
public:
    Ref<RectTransform> content;
    Ref<Slider> scrollbar;  // 0 shows the top, 1 the bottom
    float wheelStep = 160;  // canvas units per wheel notch

    // How far the content can move: its height beyond the viewport's, at least 0.
    float ScrollRange() const;
    // 0 at the top .. 1 at the bottom.
    float normalizedPosition() const { return position_; }
    void SetNormalizedPosition(float t);

protected:
    void Start() override;
    void Update() override;

private:
    void Apply();
    float position_ = 0;
};

}  // namespace engine
