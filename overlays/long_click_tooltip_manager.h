#pragma once
#include <string>
#include <vector>

#include "engine/event_system.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/singleton.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

// The info panel a long press opens, one for the whole app: a frame that
// slides in from the left over a dim overlay and lists, for a combatant, each
// status and intent (icon, name, description), for an enhancer its title and
// description. A tap outside the frame, or the close button, slides it out.
class LongClickTooltipManager : public engine::PersistentSingleton<LongClickTooltipManager>,
                                public engine::IPointerClickHandler {
public:
    // Set in the scene.
    engine::Ref<engine::UiImage> overlayImage;  // its object shows while the panel does
    engine::Ref<engine::RectTransform> frameTransform;
    engine::Ref<engine::Button> closeButton;               // optional
    engine::Ref<engine::RectTransform> statusEffectPanel;  // parent of the rows
    float slideDuration = 0.5f;
    engine::Vec2 offscreenPosition{-1000, 0};  // the frame's anchored position when hidden

    // Builds the rows for `sourceObject` and, when there is one, slides the panel in.
    void ShowTooltipPanel(engine::GameObject& sourceObject);
    void HideTooltipPanel();
    // The entry texts ("heading\ndescription") of a combatant or an enhancer,
    // made into rows; true when there was at least one.
    bool PopulateDataBasedOnObject(engine::GameObject& sourceObject);
    // Replaces the rows with one per entry text.
    void PopulateStatusEffects(const std::vector<std::string>& statusEffectDescriptions);

    bool IsShowing() const;

    // A tap on the overlay outside the frame closes the panel.
    void OnPointerClick(engine::PointerEventData& e) override;

    // Long presses made while no panel exists log this once.
    static void WarnMissing();

protected:
    void OnRegistered() override;

private:
    void Slide(engine::Vec2 to, bool hideAtEnd);
    engine::Tween tween_;
    static inline bool warnedMissing_ = false;
};
