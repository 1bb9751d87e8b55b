#pragma once
#include "engine/component.h"
#include "engine/event_system.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/ui_image.h"

class SelectionManager;

// One difficulty level's tile on the selection screen: a padlock while the
// level is locked, its caption once unlocked, and a mark when it is chosen.
// A click chooses it, locked or not.
class DifficultyIcon : public engine::Component, public engine::IPointerClickHandler {
public:
    // Set in the scene.
    engine::Ref<engine::UiImage> isSelected;
    engine::Ref<engine::GameObject> lockIcon;
    engine::Ref<engine::GameObject> unlockedText;
    // Set by the selection screen.
    int difficultyIndex = 0;
    engine::Ref<SelectionManager> selectionManager;
    // The scene may set it.
    bool isUnlocked = false;

    // Shows the padlock or the caption. Both stay in the scene, so a later
    // change (or visit) can show either again.
    void SetLocked(bool status);
    void SetSelected(bool selected);

    // Our transform turns only about the view axis, so the flip about the
    // vertical axis is drawn as the x scale following cos(angle).
    float FlipAngle() const { return flipAngle_; }
    void SetFlipAngle(float degrees);

    void OnPointerClick(engine::PointerEventData&) override;

protected:
    void Start() override;

private:
    float flipAngle_ = 0;
};
