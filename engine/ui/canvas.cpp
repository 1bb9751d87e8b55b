/*
 * Lays out, draws and hit-tests the tree of elements under a root canvas. Drawing and raycasting
 * walk the tree alike, parent before children, and hand down a Branch by value, so what one
 * element's groups and masks change reaches its descendants but not its siblings. Draw asks for a
 * layout check each time, while Raycast does so only if none has run since the canvas was enabled.
 * RebuildLayout compares recorded inputs to decide whether a pass is needed.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_context.h"

namespace engine {
namespace {

// What the groups and masks above an element say.
struct Branch {
    float alpha = 1;
    Color tint{1, 1, 1, 1};
    bool blocksRaycasts = true;
    // In screen coordinates, and off until the walk meets an enabled mask.
    ClipRect clip;
};

bool Visible(const GameObject& g) {
    // activeSelf is enough here, because the walks stop at an inactive parent and never reach its
    // children.
    return g.activeSelf() && !g.IsPendingDestroy();
}

// Applies the groups on an element to the branch state of its parent.
void ApplyGroups(const UiParts& parts, Branch& b) {
    for (CanvasGroup* cg : parts.groups) {
        if (!cg->enabled()) continue;
        // Replaces all group state gathered so far, even from earlier groups on the same element.
        // Under a parent alpha of 0.5, an alpha of 0.5 stays 0.5 here but becomes 0.25 in the
        // other case. The clip is not affected.
        if (cg->ignoreParentGroups) {
            b.alpha = cg->alpha;
            b.tint = cg->tint;
            b.blocksRaycasts = cg->blocksRaycasts;
        } else {
            b.alpha *= cg->alpha;
            b.tint = cg->ignoreParentTint ? cg->tint : Multiply(b.tint, cg->tint);
            b.blocksRaycasts = b.blocksRaycasts && cg->blocksRaycasts;
        }
    }
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rects that don't overlap give size 0, not a negative one: spans 0..10 and 20..30 give x0 =
    // 20, x1 = 10 and width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void ApplyMask(const UiDrawContext& ctx, const RectTransform& rt, Branch& b) {
    RectMask2D* mask = rt.parts().mask;
    if (!mask || !mask->enabled()) return;
    Rect r = ctx.ScreenBounds(rt, rt.rect());
    b.clip.rect = b.clip.enabled ? Intersect(b.clip.rect, r) : r;
    b.clip.enabled = true;
}

void DrawBranch(UiDrawContext ctx, RectTransform& rt, Branch b) {
    if (!Visible(rt.gameObject())) return;
    const UiParts& parts = rt.parts();
    ApplyGroups(parts, b);
    ctx.alpha = b.alpha;
    ctx.tint = b.tint;
    ctx.clip = b.clip;
    // Copies: a label's change listener may add components or children.
    auto graphics = parts.graphics;
    for (Graphic* gr : graphics)
        if (gr->enabled()) gr->Populate(ctx);
    // Applied after the element's own graphics, so a mask clips its children and not itself. The
    // children take the new clip from `b`; RaycastBranch keeps the same order.
    ApplyMask(ctx, rt, b);
    auto children = rt.childRects();
    for (RectTransform* child : children) DrawBranch(ctx, *child, b);
}

void RaycastBranch(const UiDrawContext& ctx, RectTransform& rt, Branch b, Vec2 screen, Vec3 world,
                   std::vector<GameObject*>& hits) {
    if (!Visible(rt.gameObject())) return;
    const UiParts& parts = rt.parts();
    ApplyGroups(parts, b);
    // The whole branch can be skipped, since masks further down can only shrink the clip.
    if (b.clip.enabled && !b.clip.rect.Contains(screen)) return;
    // The walk goes on to the children even when this is false, because a group below may ignore
    // its parents and block raycasts again.
    if (b.blocksRaycasts) {
        for (Graphic* gr : parts.graphics) {
            if (gr->enabled() && gr->raycastTarget && gr->HitTest(world)) {
                hits.push_back(&rt.gameObject());
                break;
            }
        }
    }
    ApplyMask(ctx, rt, b);
    for (RectTransform* child : rt.childRects()) RaycastBranch(ctx, *child, b, screen, world, hits);
}

// The group state above the canvas object itself.
Branch BranchAbove(const GameObject& g) {
    Branch b;
    // Starts at the parent, because the walk applies the canvas object's own groups itself and
    // they would otherwise count twice.
    if (Transform* p = g.transform().parent()) {
        b.alpha = CanvasGroup::AlphaAt(p->gameObject());
        b.tint = CanvasGroup::TintAt(p->gameObject());
        b.blocksRaycasts = CanvasGroup::BlocksRaycastsAt(p->gameObject());
    }
    return b;
}

}  // namespace

float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1;
    // The fallback to 1 keeps the factor above zero, as size() divides by it.
    if (!scaleWithScreenSize) return constantScaleFactor > 0 ? constantScaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // At least 1 pixel, so a window of size 0 does not reach log2.
    float w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
    float logW = std::log2(w / referenceResolution.x);
    float logH = std::log2(h / referenceResolution.y);
    // With a 1920x1080 reference, a 3840x1080 window and a match of 0.5, the logs are 1 and 0, so
    // the factor is 2^0.5, about 1.41.
    return std::exp2(Lerp(logW, logH, Clamp01(matchWidthOrHeight)));
}

Vec2 Canvas::size() const {
    if (renderMode == RenderMode::WorldSpace) return rectTransform().sizeDelta;
    float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

bool Canvas::isRootCanvas() const {
    // Disabled canvases above are passed over, so a nested canvas becomes a root while those above
    // it are disabled.
    for (const RectTransform* rt = rectTransform().parentRect(); rt; rt = rt->parentRect())
        if (Canvas* c = rt->parts().canvas; c && c->enabled()) return false;
    return true;
}

RectTransform& Canvas::rectTransform() const {
    if (!rect_) rect_ = &RectTransform::Of(gameObject());
    return *rect_;
}

UiDrawContext Canvas::Context(DrawList* out) const {
    UiDrawContext ctx;
    ctx.out = out;
    ctx.canvas = this;
    if (renderMode == RenderMode::WorldSpace) ctx.camera = Camera::main();
    return ctx;
}

void Canvas::ApplyScreenTransform() {
    if (renderMode != RenderMode::ScreenSpaceOverlay) return;
    float s = scaleFactor();
    Transform& t = transform();
    t.SetLocalScale({s, s, 1});
    t.SetLocalRotation(0);
    // The centre pivot on the window's middle makes the rect cover the window: at 1920 pixels and
    // scale 2 the width is 960 units, so the left edge is at 960 - 480 * 2 = 0.
    t.SetPosition(
        {static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) / 2, 0});
    RectTransform& rt = rectTransform();
    rt.pivot = {0.5f, 0.5f};
    rt.sizeDelta = size();
}

void Canvas::RebuildLayout() {
    if (!isRootCanvas()) return;
    laidOut_ = true;
    RecordInputs(seen_);
    // Matching inputs are not enough: a pass that changed its own inputs must be followed by
    // another. After a change, one pass may move things, the next finds them unmoved and sets
    // settled_, and later calls stop here.
    if (settled_ && seen_ == kept_) return;
    LayoutRebuilder::ForceRebuildLayoutImmediate(rectTransform());
    ++layoutPasses_;
    RecordInputs(kept_);
    settled_ = kept_ == seen_;
}

void Canvas::RecordInputs(LayoutInputs& in) {
    in.Clear();
    in.Add(static_cast<int>(renderMode));
    in.Add(scaleFactor());
    Vec2 s = size();
    in.Add(s.x);
    in.Add(s.y);
    in.AddBranch(rectTransform());
}

void Canvas::Awake() {
    rectTransform();
}

void Canvas::OnEnable() {
    laidOut_ = false;
    // Forces a pass after enabling, even if the recorded inputs still match.
    settled_ = false;
    RenderWorld::Instance().Register(this);
    EventSystem::Instance().AddRaycaster(this);
}

void Canvas::OnDisable() {
    RenderWorld::Instance().Unregister(this);
    EventSystem::Instance().RemoveRaycaster(this);
}

SortKey Canvas::GetSortKey() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) return {SortKey::Overlay, 0, sortingOrder};
    return {SortKey::World, SortingLayers::IndexOf(sortingLayerName.c_str()), sortingOrder};
}

int Canvas::SortOrder() const {
    // Overlay canvases are in front of every world-space one.
    if (renderMode == RenderMode::ScreenSpaceOverlay) return (1 << 24) + sortingOrder;
    // The clamp keeps layers apart: layer 1 at order 30000 gives 95536, still below layer 2 at
    // -30000 with 101072.
    return SortingLayers::IndexOf(sortingLayerName.c_str()) * (1 << 16) +
           std::clamp(sortingOrder, -30000, 30000);
}

void Canvas::Draw(DrawList& out) {
    // A nested canvas draws nothing itself; its elements are reached by the walk from the root.
    if (!isRootCanvas() || !isActiveAndEnabled()) return;
    UiDrawContext ctx = Context(&out);
    if (renderMode == RenderMode::WorldSpace && !ctx.camera) return;
    // Asked again here: LateUpdates after this canvas's may have changed the
    // screen (a pass only when one did).
    RebuildLayout();
    DrawBranch(ctx, rectTransform(), BranchAbove(gameObject()));
}

void Canvas::Raycast(Vec2 screen, std::vector<GameObject*>& hits) {
    if (!isRootCanvas() || !isActiveAndEnabled()) return;
    UiDrawContext ctx = Context();
    if (renderMode == RenderMode::WorldSpace && !ctx.camera) return;
    // A canvas built this frame has not been laid out yet.
    if (!laidOut_) RebuildLayout();
    size_t first = hits.size();
    RaycastBranch(ctx, rectTransform(), BranchAbove(gameObject()), screen,
                  ctx.ScreenToWorld(screen), hits);
    // The walk collects hits from back to front. Reversing puts the topmost first, and starting at
    // `first` leaves hits already in the list as they were.
    std::reverse(hits.begin() + static_cast<long>(first), hits.end());
}

}  // namespace engine
