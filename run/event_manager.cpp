/*
 * Runs an event visit from drawing the event to applying the chosen outcome. ShowEventScreen()
 * binds the buttons once, has LoadEvent() pick and display an event, and opens the panel. A click
 * reaches OnChoiceSelected(), which checks the cost again, applies the outcome and closes the
 * screen. ApplyOutcome() works in a fixed order: check, prepare what is given, change the run's
 * state in one transaction, then play animations and load a battle. currentEventIndex is -1 while
 * there is no event, and chosen_ lets one choice through per opening.
 */
#include "run/event_manager.h"

#include <optional>
#include <string>
#include <vector>

#include "core/battle_data.h"
#include "core/game_instance.h"
#include "core/level_manager.h"
#include "core/localization_helper.h"
#include "core/run_state.h"
#include "core/run_state_visits.h"
#include "engine/log.h"
#include "engine/random.h"
#include "run/enhancer.h"
#include "run/map_canvas.h"
#include "run/shop_manager.h"
#include "ui/scale_move_to_target.h"
#include "ui/ui_mover.h"

namespace {

// The current squad's member records, without a missing one.
std::vector<SquadProfilePtr> CurrentSquad() {
    // Null entries are dropped here because callers dereference each member without a test.
    std::vector<SquadProfilePtr> squad = RunState::CurrentSquadMembers();
    std::erase(squad, nullptr);
    return squad;
}

}  // namespace

void EventManager::Start() {
    // The fallback must be in place before the base class starts.
    if (!panel) panel = eventCanvas;
    MapOverlay::Start();
}

void EventManager::ShowEventScreen() {
    // Repeated here so that the screen can also be opened before Start() has run.
    if (!panel) panel = eventCanvas;
    // A second binding would call the handler twice for each click.
    if (!bound_) {
        bound_ = true;
        engine::Ref<EventManager> self(*this);
        engine::Ref<engine::Button> buttons[] = {choiceButton1, choiceButton2, choiceButton3};
        for (int i = 0; i < 3; ++i)
            if (buttons[i])
                buttons[i]->onClick.AddListener([self, i] {
                    if (self) self->OnChoiceSelected(i);
                });
    }
    LoadEvent();
    // Without an event there is nothing to choose, and no other way out.
    if (currentEventIndex < 0) return;
    // Reset only when an event is about to open, so the buttons accept a choice again on each
    // visit.
    chosen_ = false;
    Open();
}

void EventManager::LoadEvent() {
    const auto* events = GameInstance::Instance ? &GameInstance::Instance->EventDataList : nullptr;
    if (!events || events->empty()) {
        // ShowEventScreen() then leaves the panel closed, and OnChoiceSelected() ignores clicks.
        currentEventIndex = -1;
        engine::Log::Error("No event to show");
        return;
    }
    // The event of the visit under way, drawn once: a closed app reopens it.
    std::optional<RunState::Visit> visit = RunState::UnfinishedVisit(RunState::Visit::Kind::Event);
    // The stored index is used only if it still fits the catalogue. With 10 events, a stored 10 is
    // rejected, and a new one between 0 and 9 is drawn.
    if (visit && visit->drawn && visit->event >= 0 &&
        visit->event < static_cast<int>(events->size())) {
        currentEventIndex = visit->event;
    } else {
        currentEventIndex = engine::Random::Range(0, static_cast<int>(events->size()));
        // Saved at once, before the player sees the event, so reopening the visit cannot draw
        // another. Without a visit under way the draw is simply not kept.
        if (visit) {
            visit->drawn = true;
            visit->event = currentEventIndex;
            RunState::SaveVisit(*visit);
        }
    }
    const GameEventSO& event = *(*events)[static_cast<size_t>(currentEventIndex)];
    if (eventTitleText)
        eventTitleText->SetText(LocalizationHelper::GetLocalizedText(event.eventTitle));
    if (eventDescriptionText)
        eventDescriptionText->SetText(LocalizationHelper::GetLocalizedText(event.description));
    if (eventImage) eventImage->SetSprite(event.eventImage);

    engine::Ref<engine::Button> buttons[] = {choiceButton1, choiceButton2, choiceButton3};
    engine::Ref<engine::Text> texts[] = {choiceButton1Txt, choiceButton2Txt, choiceButton3Txt};
    engine::Ref<engine::Text> outcomes[] = {choiceButton1OutCome, choiceButton2OutCome,
                                            choiceButton3OutCome};
    for (size_t i = 0; i < 3; ++i) {
        // The content check asks for three choices; a short record leaves a button off.
        const bool present = i < event.choices.size();
        const Outcome outcome = present ? event.choices[i].outcome : Outcome{};
        if (texts[i])
            texts[i]->SetText(
                present ? LocalizationHelper::GetLocalizedText(event.choices[i].choiceText) : "");
        if (outcomes[i]) outcomes[i]->SetText(present ? outcome.GetOutcomeText() : "");
        if (!buttons[i]) continue;
        CheckChoiceRequirements(*buttons[i], outcome);
        // Must come after the requirement check, which sets interactable itself and knows nothing
        // of absent choices.
        if (!present) buttons[i]->interactable = false;
    }
}

// Returns the reason an outcome cannot be paid, or null when it can. Only negative amounts are
// costs; gains are never refused here.
const char* EventManager::Shortfall(const Outcome& outcome) {
    // Summed as long long so that large amounts cannot overflow an int. With 30 coins a cost of 30
    // leaves 0 and passes, while 31 leaves -1 and fails.
    if (outcome.coins < 0 && static_cast<long long>(RunState::Coins()) + outcome.coins < 0)
        return "Not enough coins";
    if (outcome.health < 0) {
        // Every member, not just one: outside battle nobody is taken to 0.
        for (const auto& member : CurrentSquad()) {
            const int health = RunState::SquadHealth(*member);
            // Health must stay at 1 or more: a member with 5 can lose 4 but not 5, and one such
            // member blocks the choice for the whole squad.
            if (static_cast<long long>(health) + outcome.health < 1) return "Not enough health";
        }
    }
    return nullptr;
}

bool EventManager::CanPay(const Outcome& outcome) {
    return Shortfall(outcome) == nullptr;
}

void EventManager::CheckChoiceRequirements(engine::Button& button, const Outcome& outcome) {
    button.interactable = CanPay(outcome);
}

void EventManager::OnChoiceSelected(int choiceIndex) {
    // Drops further clicks after a choice has been made or once the panel is closed.
    if (chosen_ || !IsOpen()) return;
    const auto* events = GameInstance::Instance ? &GameInstance::Instance->EventDataList : nullptr;
    if (!events || currentEventIndex < 0 || currentEventIndex >= static_cast<int>(events->size()))
        return;
    const GameEventSO& event = *(*events)[static_cast<size_t>(currentEventIndex)];
    if (choiceIndex < 0 || choiceIndex >= static_cast<int>(event.choices.size())) return;
    const Outcome& outcome = event.choices[static_cast<size_t>(choiceIndex)].outcome;
    // A cost that became unpayable since the screen opened leaves it open.
    if (const char* why = Shortfall(outcome)) {
        engine::Log::Info(why);
        return;
    }
    // Raised before the outcome is applied, so a click arriving meanwhile cannot apply a second
    // one.
    chosen_ = true;
    ApplyOutcome(outcome);
    Close();
}

void EventManager::ApplyOutcome(const Outcome& outcome) {
    if (const char* why = Shortfall(outcome)) {
        engine::Log::Info(why);
        return;
    }
    // What is given must be ready before anything is paid.
    if (outcome.health != 0 && !ShopManager::Instance) {
        engine::Log::Warning("No shop to change the squad's health; the choice changes nothing");
        return;
    }
    Enhancer* widget = nullptr;
    if (outcome.enhancer != 0) {
        // The enhancer is drawn and its widget created before the transaction, so a failure here
        // returns with coins and health untouched.
        const auto drawn = ShopManager::Instance ? ShopManager::Instance->GetRandomEnhancers(1)
                                                 : std::vector<EnhancerDataPtr>{};
        engine::Transform* parent =
            MapCanvas::Instance ? &MapCanvas::Instance->transform() : nullptr;
        if (!drawn.empty() && drawn.front() && enhancerTemplate && parent)
            widget = engine::Instantiate<Enhancer>(enhancerTemplate, parent);
        if (!widget) {
            engine::Log::Warning("No enhancer can be given; the choice changes nothing");
            return;
        }
        // AddToInventory() gains nothing without a mover, so one is added when the template has
        // none.
        if (!widget->gameObject().GetComponent<ScaleMoveToTarget>())
            widget->gameObject().AddComponent<ScaleMoveToTarget>();
        // Passing false means it is not a shop offer, so a record with a counter shows "0/count".
        widget->Init(drawn.front(), false);
    }

    {
        // Costs and gains are kept together or not at all.
        RunState::Transaction tx;
        if (outcome.health > 0) ShopManager::Instance->AddHealth(outcome.health);
        // The amount is passed with its sign: a loss of 5 arrives as -5.
        if (outcome.health < 0) ShopManager::Instance->ReduceHealth(outcome.health);
        // Handles both directions, as the amount is signed.
        if (outcome.coins != 0) RunState::CollectEventCoins(outcome.coins);
        if (widget) widget->AddToInventory();
        // Any value other than 0 gives exactly one token.
        if (outcome.smith != 0) RunState::GainItem(RunState::Item::SmithToken);
        if (outcome.eliteBattle > 0) {
            // Recorded before the battle loads, so a closed app or Escape
            // comes back to it, and its rewards wait for its victory.
            RunState::SetEventEliteBattle();
            RunState::SetBattleWon(false);
        }
        // The choice made ends the visit.
        RunState::FinishVisit(RunState::Visit::Kind::Event);
    }

    // From here on the state is settled, and the map is brought up to date with it. The coin
    // display is read back from RunState instead of being worked out from the outcome.
    if (outcome.health > 0) Fly(healthSprite);
    if (outcome.health < 0) Fly(healthReduceSprite);
    if (outcome.coins != 0 && MapCanvas::Instance)
        MapCanvas::Instance->UpdateCoins(RunState::Coins());
    if (outcome.smith != 0) Fly(smithSprite);
    if (outcome.eliteBattle > 0) {
        if (MapCanvas::Instance && MapCanvas::Instance->placeHolderImage)
            MapCanvas::Instance->placeHolderImage->SetActive(true);
        // The battle's kind is set before the scene that will play it is loaded.
        BattleData::battleStarted = true;
        BattleData::currentBattle = BattleData::BATTLE_ELITE;
        LoadBattleScene();
    }
}

// Purely visual: the gain or loss is already recorded, so a missing canvas or mover just skips the
// flight. Without an inventory object the mover is given a null target.
void EventManager::Fly(const std::string& sprite) {
    if (!MapCanvas::Instance || !MapCanvas::Instance->uiMover) return;
    if (auto* mover = MapCanvas::Instance->uiMover->GetComponent<UIMover>())
        mover->PlayAnimation(sprite, inventory ? &inventory->transform() : nullptr);
}

void EventManager::LoadBattleScene() {
    if (!LevelManager::Instance) return;
    LevelManager::Instance->isLoading = false;
    LevelManager::Instance->LoadScene("Main", "CrossFade", 0);
}
