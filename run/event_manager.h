#pragma once
#include <string>

#include "core/outcome.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/singleton.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "run/map_overlay.h"

// The events screen a Treasure node opens: a random event with its picture
// and three choices, each applying its outcome to the run once and closing
// the screen.
class EventManager : public engine::SceneSingleton<EventManager, MapOverlay> {
public:
    // Set in the scene.
    engine::Ref<engine::GameObject> eventCanvas;
    engine::Ref<engine::Text> eventTitleText, eventDescriptionText;
    engine::Ref<engine::UiImage> eventImage;
    engine::Ref<engine::Button> choiceButton1, choiceButton2, choiceButton3;
    engine::Ref<engine::Text> choiceButton1Txt, choiceButton2Txt, choiceButton3Txt;
    engine::Ref<engine::Text> choiceButton1OutCome, choiceButton2OutCome, choiceButton3OutCome;
    engine::Template enhancerTemplate;
    std::string healthSprite, healthReduceSprite, smithSprite;
    engine::Ref<engine::GameObject> inventory;

    int currentEventIndex = -1;

    void ShowEventScreen();
    // Applies `outcome` to the run. Refused, with nothing changed, when its
    // cost cannot be paid or what it gives cannot be delivered.
    void ApplyOutcome(const Outcome& outcome);

    // Whether the store holds the coins the outcome costs and every member of
    // the current squad keeps at least 1 health after its health cost.
    static bool CanPay(const Outcome& outcome);
    // The logged reason an outcome cannot be paid, or nullptr.
    static const char* Shortfall(const Outcome& outcome);

protected:
    void Start() override;

private:
    void LoadEvent();
    void CheckChoiceRequirements(engine::Button& button, const Outcome& outcome);
    void OnChoiceSelected(int choiceIndex);
    void LoadBattleScene();
    void Fly(const std::string& sprite);

    bool bound_ = false;
    // Set by the first click of a showing: the rest of that showing does nothing.
    bool chosen_ = true;
};
