/*
 * Stores an enhancer record for a map widget and shows its icon.
 */
#include "run/enhancer_widget.h"

void EnhancerWidget::Init(EnhancerDataPtr record, bool battle) {
    enhancerData = std::move(record);
    inBattle = battle;
    if (icon && enhancerData) icon->SetSprite(enhancerData->enhancerIcon);
}
