/*
 * Drives one difficulty tile: its lock, its selection mark, its flip and its click. A click clears
 * the marks of all the tiles under the same parent, marks this one and passes difficultyIndex to
 * the selection manager.
 */
#include "run/difficulty_icon.h"

#include <cmath>
#include <numbers>

#include "run/selection_manager.h"

void DifficultyIcon::Start() {
    SetLocked(isUnlocked);
}

void DifficultyIcon::SetLocked(bool status) {
    isUnlocked = status;
    if (lockIcon) lockIcon->SetActive(!status);
    if (unlockedText) unlockedText->SetActive(status);
}

void DifficultyIcon::SetSelected(bool selected) {
    if (isSelected) isSelected->gameObject().SetActive(selected);
}

void DifficultyIcon::SetFlipAngle(float degrees) {
    // Kept because the width cannot give it back: 60 and -60 degrees have the same cosine.
    flipAngle_ = degrees;
    engine::Vec3 scale = transform().localScale();
    scale.x = engine::TurnedWidth(degrees);
    transform().SetLocalScale(scale);
}

void DifficultyIcon::OnPointerClick(engine::PointerEventData&) {
    // The search covers this tile too, so its own mark must be set afterwards.
    if (engine::Transform* parent = transform().parent())
        for (DifficultyIcon* icon : parent->gameObject().GetComponentsInChildren<DifficultyIcon>())
            icon->SetSelected(false);
    SetSelected(true);
    if (selectionManager) selectionManager->SetSelectedDifficulty(difficultyIndex);
}
