#pragma once
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event_system.h"
#include "engine/math.h"
#include "engine/render/drawable.h"
#include "engine/ui/layout_inputs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_context.h"

namespace engine {

class GameObject;
// The root of a screen's elements: lays them out once per frame, draws their
// graphics in hierarchy order (parents behind children, earlier siblings
// behind later ones) and finds the topmost one under the pointer.
//
// An overlay canvas covers the window: its size is the window's divided by
// the scale factor, and its children's world positions are screen pixels. A
// world-space canvas is placed by its Transform in world units (its size is
// its RectTransform's) and seen through the main camera.
class Canvas : public Component, public Drawable, public UiRaycaster {
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Overlay canvases draw after the world, by sortingOrder; world-space ones
    // join the world by sorting layer and order.
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";

    // Scale with the window: the reference resolution is blended between
    // matching its width (0) and its height (1) in log space.
    bool scaleWithScreenSize = true;
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    // Used when not scaling with the window.
    float constantScaleFactor = 1;

    // Screen pixels per canvas unit (overlay).
    float scaleFactor() const;
    // Size in canvas units.
    Vec2 size() const;
    bool isRootCanvas() const;
    RectTransform& rectTransform() const;

    // Between world space (screen pixels for an overlay canvas) and the screen.
    Vec2 WorldToScreen(Vec3 world) const { return Context().WorldToScreen(world); }
    Vec3 ScreenToWorld(Vec2 screen) const { return Context().ScreenToWorld(screen); }
    // A drawing context for this canvas, with no groups or masks applied.
    UiDrawContext Context(DrawList* out = nullptr) const;

    // Layout and positions of every element, now; no pass when nothing the
    // layout reads changed since a pass that left the screen as it found it.
    void RebuildLayout();
    // Layout passes run so far.
    int layoutPasses() const { return layoutPasses_; }
    // Pins the root Transform on the window (overlay only).
    void ApplyScreenTransform();

    SortKey GetSortKey() const override;
    void Draw(DrawList& out) override;
    void Raycast(Vec2 screen, std::vector<GameObject*>& hits) override;
    int SortOrder() const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { RebuildLayout(); }

private:
    void RecordInputs(LayoutInputs& in);

    bool laidOut_ = false;
    // What the last pass left, what is there now, and whether that pass
    // changed nothing (another pass would find a screen it did not settle).
    LayoutInputs kept_, seen_;
    bool settled_ = false;
    int layoutPasses_ = 0;
    mutable Ref<RectTransform> rect_;
};

}  // namespace engine
