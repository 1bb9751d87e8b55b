#pragma once
#include "core/enhancer_data.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/ui_image.h"

// One collected enhancer in the map's row: for now its icon. The enhancer's
// counter, tooltip and flight into the row join it later.
class EnhancerWidget : public engine::Component {
public:
    // Set by the template.
    engine::Ref<engine::UiImage> icon;

    EnhancerDataPtr enhancerData;
    bool inBattle = false;

    void Init(EnhancerDataPtr record, bool battle);
};
