#pragma once
#include "core/run_state.h"
#include "engine/component.h"
#include "engine/event_system.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"

class UICard;

// The Key or the Smith token of the inventory screen: dragged onto a lock it
// opens the slot, onto a card it upgrades it (previewing the upgrade while
// over it); each use spends one from the run's stock and the item shrinks
// away, to come back at its place while any are left.
class ItemDraggable : public engine::Component,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
public:
    enum class DraggableItem { Key = 0, Smith = 1 };
    static constexpr float kShrinkSeconds = 0.15f;

    // Set in the scene.
    DraggableItem currentItem = DraggableItem::Key;
    bool isDraggable = false;

    engine::Vec3 originalPosition;
    engine::Ref<UICard> hoveredCard;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    // The run's stock this item draws on.
    RunState::Item Stock() const;
    // One less in stock, never below 0.
    static void Spend(RunState::Item item);

private:
    engine::Routine ReturnAnimation();
    // Home, full size, and shown while any are left in stock.
    void FinishReturn();
    void HidePreview();

    bool returning_ = false;
    engine::RoutineHandle returnRoutine_;

    RunState::Item spent_ = RunState::Item::SmithToken;
};
