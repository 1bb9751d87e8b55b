/*
 * Computes an element's rectangle from its anchors, pivot and sizeDelta, and keeps the Transform's
 * local position in step. ref_ holds the anchor point that position was last measured from: the
 * anchored position is the difference between the two, and Sync shifts the Transform when the
 * anchor point has moved. Sizes are worked out from the parents on request, while positions are
 * current only after Sync has run. Parent, child and component lookups are cached and checked
 * against the hierarchy before reuse.
 */
#include "engine/ui/rect_transform.h"

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/i_layout_element.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/ui_draw_context.h"

namespace engine {
namespace {

// The enabled canvas on the element that has no canvas above it, else null.
Canvas* RootCanvasOn(const RectTransform& rt) {
    Canvas* c = rt.parts().canvas;
    return c && c->enabled() && c->isRootCanvas() ? c : nullptr;
}

}  // namespace

RectTransform& RectTransform::Of(GameObject& g) {
    if (auto* rt = g.GetComponent<RectTransform>()) return *rt;
    return g.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    if (!p) return nullptr;
    // An empty parentRect_ repeats the lookup, so a RectTransform added later to the same parent
    // is still found.
    if (p != parentSeen_ || !parentRect_) {
        parentSeen_ = p;
        parentRect_ = p->gameObject().GetComponent<RectTransform>();
    }
    return parentRect_.Get();
}

// Returns the cached member itself: if the children change and this is called again during a walk
// over the result, the rebuild invalidates that walk's iterators. Building the list can also add a
// RectTransform to a child.
const std::vector<RectTransform*>& RectTransform::childRects() {
    const auto& kids = transform().children();
    bool same = kids.size() == childrenSeen_.size();
    for (size_t i = 0; same && i < kids.size(); ++i)
        same = kids[i] == childrenSeen_[i] && childRefs_[i];
    if (!same) {
        childrenSeen_.assign(kids.begin(), kids.end());
        childRefs_.clear();
        childRects_.clear();
        for (Transform* k : kids) {
            RectTransform& rt = Of(k->gameObject());
            childRefs_.emplace_back(&rt);
            childRects_.push_back(&rt);
        }
    }
    return childRects_;
}

const UiParts& RectTransform::parts() const {
    const auto& comps = gameObject().components();
    const Component* last = comps.empty() ? nullptr : comps.back().get();
    // Adding a component changes the count, which forces a rebuild; the lists hold raw pointers
    // into the object's components.
    if (partsReady_ && comps.size() == partsCount_ && last == partsLast_) return parts_;
    partsReady_ = true;
    partsCount_ = comps.size();
    partsLast_ = last;
    parts_ = {};
    for (Component* c : gameObject().GetComponents<Component>()) {
        if (auto* g = dynamic_cast<Graphic*>(c)) parts_.graphics.push_back(g);
        if (auto* g = dynamic_cast<CanvasGroup*>(c)) parts_.groups.push_back(g);
        // Both pointers are kept: callers ask the component for enabled() and the interface for
        // the sizes.
        if (auto* e = dynamic_cast<ILayoutElement*>(c)) parts_.layoutElements.emplace_back(c, e);
        if (auto* f = dynamic_cast<ContentSizeFitter*>(c)) parts_.fitters.push_back(f);
        if (auto* l = dynamic_cast<LayoutGroup*>(c)) parts_.layoutGroups.push_back(l);
        if (auto* l = dynamic_cast<LayoutElement*>(c); l && !parts_.layoutElement)
            parts_.layoutElement = l;
        if (auto* m = dynamic_cast<RectMask2D*>(c); m && !parts_.mask) parts_.mask = m;
        if (auto* k = dynamic_cast<Canvas*>(c); k && !parts_.canvas) parts_.canvas = k;
    }
    return parts_;
}

// Overwrites the result on the way up, so the topmost enabled canvas wins, not the nearest. The
// walk ends at the first ancestor without a RectTransform.
Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const RectTransform* rt = this; rt; rt = rt->parentRect())
        if (Canvas* c = rt->parts().canvas; c && c->enabled()) found = c;
    return found;
}

// A root overlay canvas takes its size from the canvas, and an element without a parent rectangle
// uses sizeDelta alone. Otherwise, in a parent 800 wide, anchors 0 and 1 with sizeDelta.x -20 give
// a width of 780, and a pivot of 0.5 puts x at -390.
Rect RectTransform::rect() const {
    Vec2 s = sizeDelta;
    if (Canvas* c = RootCanvasOn(*this);
        c && c->renderMode == Canvas::RenderMode::ScreenSpaceOverlay) {
        s = c->size();
    } else if (RectTransform* p = parentRect()) {
        Vec2 ps = p->size();
        s = {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
             ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    }
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::size() const {
    Rect r = rect();
    return {r.w, r.h};
}

// When the anchors are apart, the element's own pivot picks the point between them. In a parent
// 800 wide with pivot 0.5, pr.x is -400, so anchors that both sit at 1 give 400, the right edge.
Vec2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return {};
    Rect pr = p->rect();
    Vec2 a{Lerp(anchorMin.x, anchorMax.x, pivot.x), Lerp(anchorMin.y, anchorMax.y, pivot.y)};
    return {pr.x + pr.w * a.x, pr.y + pr.h * a.y};
}

Vec2 RectTransform::anchoredPosition() const {
    Vec3 lp = transform().localPosition();
    return {lp.x - ref_.x, lp.y - ref_.y};
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    Vec3 lp = transform().localPosition();
    transform().SetLocalPosition({ref_.x + p.x, ref_.y + p.y, lp.z});
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y};
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vec2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 d = v - offsetMin();
    sizeDelta = sizeDelta - d;
    SetAnchoredPosition(anchoredPosition() + Vec2{d.x * (1 - pivot.x), d.y * (1 - pivot.y)});
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    sizeDelta = sizeDelta + d;
    SetAnchoredPosition(anchoredPosition() + Vec2{d.x * pivot.x, d.y * pivot.y});
}

// Solves the formula in rect() for sizeDelta: in a parent 800 wide with anchors 0.25 and 0.75, a
// width of 500 needs 500 - 400 = 100.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float s) {
    RectTransform* p = parentRect();
    Vec2 ps = p ? p->size() : Vec2{};
    if (axis == Axis::Horizontal)
        sizeDelta.x = s - ps.x * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = s - ps.y * (anchorMax.y - anchorMin.y);
}

void RectTransform::FillParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    // Still measured from the old ref_; the next Sync carries the Transform over to the new anchor
    // point.
    SetAnchoredPosition({0, 0});
}

void RectTransform::Sync() {
    if (Canvas* c = RootCanvasOn(*this)) {
        c->ApplyScreenTransform();
        return;
    }
    Vec2 target = AnchorReference();
    if (target == ref_) return;
    Vec3 lp = transform().localPosition();
    // Shifts by the change in the anchor point, so an offset made directly on the Transform
    // survives: local x 30 with ref_ going from 0 to 400 becomes 430.
    transform().SetLocalPosition({lp.x + target.x - ref_.x, lp.y + target.y - ref_.y, lp.z});
    ref_ = target;
}

void RectTransform::OnTransformParentChanged() {
    if (RootCanvasOn(*this)) return;
    // Must be read before ref_ is replaced, since it is the distance from the old anchor point.
    const Vec2 anchored = anchoredPosition();
    ref_ = AnchorReference();
    SetAnchoredPosition(anchored);
}

void RectTransform::SyncChain() {
    if (RectTransform* p = parentRect()) p->SyncChain();
    Sync();
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() {
    SyncChain();
    Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.y + r.h, 0}),
            t.TransformPoint({r.x + r.w, r.y + r.h, 0}), t.TransformPoint({r.x + r.w, r.y, 0})};
}

Rect RectTransform::GetScreenRect() {
    SyncChain();
    Canvas* c = canvas();
    if (!c) {
        auto w = GetWorldCorners();
        return {w[0].x, w[0].y, w[2].x - w[0].x, w[2].y - w[0].y};
    }
    return c->Context().ScreenBounds(*this, rect());
}

}  // namespace engine
