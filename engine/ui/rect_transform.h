#pragma once
#include <array>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/ui_parts.h"

namespace engine {

class Canvas;
class GameObject;

// The rectangle of a screen element, placed in its parent's rectangle by
// anchors (shares of the parent's size), a pivot (a share of its own size) and
// the offset of the pivot from the anchors. The object's Transform holds the
// resulting local position (relative to the parent's pivot, in the parent's
// units) and the scale and rotation; moving the Transform moves the anchored
// position with it. Units are canvas units: screen pixels divided by the
// canvas scale factor.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    // Size beyond the span of the anchors (the whole size when they meet).
    Vec2 sizeDelta{100, 100};

    // The object's RectTransform, added when missing.
    static RectTransform& Of(GameObject& g);

    // Offset of the pivot from the anchor point.
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    // Lower-left and upper-right corners relative to the anchors.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    // Own rectangle in local units, relative to the pivot (x, y = lower-left).
    Rect rect() const;
    Vec2 size() const;
    // Sets sizeDelta so the rectangle has `size` along the axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors on the parent's corners, no offsets: covers the parent.
    void FillParent();

    // Corners in world space (screen pixels under an overlay canvas): lower-
    // left, upper-left, upper-right, lower-right.
    std::array<Vec3, 4> GetWorldCorners();
    // Axis-aligned screen rectangle covered, in pixels.
    Rect GetScreenRect();

    RectTransform* parentRect() const;
    // The children's RectTransforms in sibling order (added where missing).
    const std::vector<RectTransform*>& childRects();
    // This element's canvas, graphic, group, mask and layout components.
    const UiParts& parts() const;
    // The root canvas this element is drawn by (null outside a canvas).
    Canvas* canvas() const;

    // Brings the Transform's local position in line with the anchors and the
    // parent's current size. The canvas does it once per frame; the world-
    // corner queries do it for the chain above first.
    void Sync();
    void SyncChain();

protected:
    void Awake() override { Sync(); }
    // Refers the local position to the new parent's anchors at once, keeping the
    // anchored position, so a place set right after the move is the one that stays.
    void OnTransformParentChanged() override;

private:
    Vec2 AnchorReference() const;
    // Anchor point the Transform's local position currently refers to.
    Vec2 ref_{};

    // Lookups kept between frames, each checked against what it came from.
    mutable const Transform* parentSeen_ = nullptr;
    mutable Ref<RectTransform> parentRect_;
    std::vector<const Transform*> childrenSeen_;
    std::vector<Ref<RectTransform>> childRefs_;
    std::vector<RectTransform*> childRects_;
    mutable UiParts parts_;
    mutable size_t partsCount_ = 0;
    mutable const Component* partsLast_ = nullptr;
    mutable bool partsReady_ = false;
};

}  // namespace engine
