#pragma once
#include "engine/component.h"
#include "engine/event_system.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/slider.h"
#include "ui/card_grid.h"

// Scrolls a card grid (on this object) by the mouse wheel over it, by a drag
// on its free space, and by its bar, which it hides while all cards show.
class GridScroller : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    engine::Ref<engine::Slider> bar;  // 0 shows the top row, 1 the bottom one
    float wheelStep = 160;            // canvas units per wheel notch

    void OnBeginDrag(engine::PointerEventData&) override {}
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData&) override {}

    // Moves the rows up by `units` (down when negative), within the range.
    void ScrollBy(float units);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    CardGrid* Grid() const { return gameObject().GetComponent<CardGrid>(); }
};
