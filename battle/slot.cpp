/*
 * Resets the tint before checking the index, so it turns white either way.
 */
#include "battle/slot.h"

void Slot::SetSlotColor(int index) {
    if (!spriteRenderer) return;
    spriteRenderer->color = {1, 1, 1, 1};
    if (index >= 0 && index < static_cast<int>(slotColors.size()))
        spriteRenderer->SetSprite(slotColors[static_cast<size_t>(index)]);
}
