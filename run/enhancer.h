#pragma once
#include "core/enhancer_data.h"
#include "engine/component.h"
#include "engine/event_system.h"
#include "engine/object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

// One enhancer as the player sees it: its icon and progress counter. The same
// widget sits in the battle's bar, on the map's bar, in the shop and in event
// rewards; AddToInventory is how the run gains it.
class Enhancer : public engine::Component, public engine::IPointerClickHandler {
public:
    EnhancerDataPtr enhancerData;
    // Set in the widget template.
    engine::Ref<engine::UiImage> iconSprite;
    engine::Ref<engine::Text> countTxt;
    // A shop offer; set in the scene, never by code.
    bool isShop = false;

    // Shows the record's icon, and "0/count" unless `isShop` or the record has no counter.
    void Init(EnhancerDataPtr record, bool isShop);
    // Shows the step of `value` (1 or more) within the counter's cycle: count at
    // every multiple of count.
    void UpdateCountData(int value);
    // Flies into the map's enhancer row and joins the run's enhancers and the
    // kept collection; nothing is gained without the flight.
    void AddToInventory();

    // A shop widget clicked with the primary button is bought.
    void OnPointerClick(engine::PointerEventData& e) override;

    // The step UpdateCountData shows for `value` with a counter of `count`.
    static int CycleStep(int value, int count);
};
