/*
 * Wheel, drag and bar all change one value, the grid's scroll offset between 0 and ScrollRange(),
 * and have the grid arranged again. LateUpdate copies the offset back to the bar as a fraction, so
 * the bar follows the wheel and the drags.
 */
#include "ui/grid_scroller.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

void GridScroller::Start() {
    if (!bar) return;
    bar->minValue = 0;
    bar->maxValue = 1;
    bar->direction = engine::Slider::Direction::TopToBottom;
    engine::Ref<GridScroller> self(this);
    // The grid is looked up at each call through a Ref, so a bar that outlives the scroller does
    // nothing. A value of 0.25 over a range of 800 scrolls to 200.
    bar->onValueChanged.AddListener([self](float v) {
        CardGrid* grid = self ? self->Grid() : nullptr;
        if (!grid) return;
        grid->scroll = v * grid->ScrollRange();
        grid->Arrange();
    });
}

void GridScroller::ScrollBy(float units) {
    CardGrid* grid = Grid();
    if (!grid) return;
    grid->scroll = std::clamp(grid->scroll + units, 0.0f, grid->ScrollRange());
    grid->Arrange();
}

void GridScroller::OnDrag(engine::PointerEventData& e) {
    // The pointer moves in screen pixels, the rows in canvas units: a rect 400 units high drawn
    // 800 pixels high has 2 pixels per unit, so a drag of 30 scrolls by 15.
    auto& rt = engine::RectTransform::Of(gameObject());
    const float pixelsPerUnit = rt.GetScreenRect().h / std::max(1.0f, rt.rect().h);
    // The rows follow the pointer: dragged up, they move up.
    ScrollBy(e.delta.y / std::max(1e-3f, pixelsPerUnit));
}

void GridScroller::LateUpdate() {
    CardGrid* grid = Grid();
    if (!grid) return;
    const float notches = engine::Input::mouseScrollDelta();
    if (notches != 0 && engine::RectTransformUtility::RectangleContainsScreenPoint(
                            engine::RectTransform::Of(gameObject()), engine::Input::mousePosition()))
        ScrollBy(-notches * wheelStep);  // a notch away from the player shows the rows above
    if (!bar) return;
    const float range = grid->ScrollRange();
    if (bar->gameObject().activeSelf() != (range > 0)) bar->gameObject().SetActive(range > 0);
    // Set without notifying, or the bar's listener would arrange the grid again every frame.
    if (range > 0) bar->SetValueWithoutNotify(grid->scroll / range);
}
