#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/card_data.h"
#include "engine/component.h"
#include "engine/event_system.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

// One card record on the run's screens (rewards, shop, inventory,
// collection), drawn like the battle card. It previews its upgraded form
// (right button held over it, or a smith token over it), grows under the
// pointer when it can be dragged between inventory slots, and, clicked on
// the reward or shop screen, pays its price, flies away and puts the card
// into a member's deck or the spare cards.
class UICard : public engine::Component,
               public engine::IPointerEnterHandler,
               public engine::IPointerExitHandler,
               public engine::IPointerClickHandler,
               public engine::IBeginDragHandler,
               public engine::IDragHandler,
               public engine::IEndDragHandler {
public:
    static constexpr float HoldThreshold = 0.5f;  // right-button hold that opens the preview
    static constexpr float kHoverScale = 1.2f;
    // The point of the card that stays where it is as it grows under the
    // pointer: a card on a screen's edge grows away from it.
    engine::Vec2 hoverPivot{0.5f, 0.5f};
    static constexpr float kHoverSeconds = 0.15f;

    // Set by the screens that use the view.
    CardDataPtr cardData;
    bool upgraded = false;
    bool isDraggable = false;
    bool isReward = false;
    bool isStatic = false;
    std::string slot;  // the saved list the card belongs to in the inventory
    engine::Ref<engine::GameObject> originalParent;  // where a drag returns it

    // Set in the scene.
    engine::Ref<engine::UiImage> cardImage, cardEnergyImage, cardTypeIcon;
    engine::Ref<engine::Text> titleText, descTxt, energyTxt;
    engine::Ref<engine::GameObject> slot1, slot2;  // each with its text inside
    engine::Ref<engine::Text> slot1Txt, slot2Txt;
    engine::Ref<engine::UiImage> slot1Img, slot2Img;
    std::vector<std::string> slotColors;  // by colour index
    std::string cardBgRed, cardBgBlue, cardBgGreen, cardBgYellow, cardBgPurple;
    std::string cardEnergyRed, cardEnergyBlue, cardEnergyGreen, cardEnergyYellow, cardEnergyPurple;
    std::string iconAttack, iconDefence, iconSkill;
    engine::Ref<engine::GameObject> placeholderLocked;
    // What turns edge-on in a flip: the face, so the hover scale of the card stays its own.
    engine::Ref<engine::GameObject> face;
    engine::Color highlightColor{1, 0.5f, 0, 1};
    float scaleUpAmount = 1.2f;
    float animDuration = 0.2f;

    int slotColorIndex = 0;
    engine::Vec3 originalScale{1, 1, 1};
    bool isPointerOver = false;
    bool isUpgradedView = false;
    float holdTimer = 0;
    std::vector<engine::Ref<engine::Text>> changedGraphics;
    // The turn about the card's upright axis, in degrees: 90 is edge-on.
    float yRotation = 0;
    // Taken: further clicks do nothing.
    bool selected = false;

    void Init(CardDataPtr data);
    // Fills the parent, unturned, at the scale it was made with.
    void ResetToZero();
    void ShowUpgradedPreview();
    void HideUpgradedPreview();
    // The saved list a taken card goes into: the first member (by slot name)
    // with a free, open slot whose deck lacks it, else the spare cards unless
    // they hold it already; none when it has no place.
    static std::optional<std::string> Destination(const std::string& cardId);
    // Lifted by an inventory drag that has not ended yet.
    bool IsDragging() const { return dragging_; }
    // A drop took the card into `holder`: the drag ends there, last in line,
    // rather than back at the place it was lifted from.
    void MovedTo(engine::GameObject& holder);

    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void InitColor();
    void WriteTexts(bool upgradedForm);
    void FlipToUpgraded();
    void FlipBack();
    void Turn(float endDegrees, std::function<void()> onDone);
    void SetYRotation(float degrees);
    void Pulse(engine::Text& text);
    void ScaleTo(engine::Vec3 scale);
    void SelectCard();

    engine::Ref<engine::CanvasGroup> group_;
    engine::Tween hoverTween_;
    bool dragging_ = false;
    int liftedFrom_ = -1;  // its place among the holder's children; -1 once moved
    bool heldPreview_ = false;  // the preview was opened by the right button
};
