/*
 * Keeps the choice as two indices, currentIndex and selectedDifficultyIndex, checked against the
 * saved unlock table. Start loads that table, wires icons and buttons and shows the first
 * portrait. A move changes the squad, slides its portrait in and preselects its highest unlocked
 * level; choosing a level changes the second index alone. The start button then saves what the run
 * begins with in one transaction and loads the map, while closing clears the started flag and
 * loads the title. Both exits share leaving_, so only the first of them acts.
 */
#include "run/selection_manager.h"

#include <algorithm>
#include <utility>

#include "core/const_keys.h"
#include "core/economy_rules.h"
#include "core/game_instance.h"
#include "core/level_manager.h"
#include "core/localization_helper.h"
#include "core/record_rules.h"
#include "core/run_state.h"
#include "core/save_keys.h"
#include "core/store_achievements.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/transform_tweens.h"
#include "engine/ui/ui_tweens.h"
#include "run/difficulty_icon.h"

namespace {

// The first start's enhancer comes from the first five records of the catalogue.
constexpr int kStartEnhancerPool = 5;
constexpr const char* kUpgradedSuffix = "_upgraded";

// The size test must come first: for a text shorter than the suffix the subtraction would wrap
// around, and compare throws when its position lies past the end.
bool EndsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

void SelectionManager::Start() {
    // The icons, the info text and the start button all depend on this table through IsUnlocked,
    // so it is filled before they are set up.
    LoadOrInitializeDifficulties();
    for (size_t i = 0; i < difficultyIcons.size(); ++i) {
        DifficultyIcon* icon = difficultyIcons[i].Get();
        if (!icon) continue;
        icon->selectionManager = this;
        icon->difficultyIndex = static_cast<int>(i);
        icon->SetSelected(false);
    }
    // The listeners test this reference before use, so a click that comes after the component is
    // gone does nothing.
    engine::Ref<SelectionManager> self(this);
    if (leftButton)
        leftButton->onClick.AddListener([self] {
            if (self) self->MoveLeft();
        });
    if (rightButton)
        rightButton->onClick.AddListener([self] {
            if (self) self->MoveRight();
        });
    if (startButton)
        startButton->onClick.AddListener([self] {
            if (self) self->OnStartButtonClicked();
        });

    // The first portrait stands at the centre in full size without a slide. The others are only
    // hidden here; a move gives them their position and scale when it brings them in.
    for (size_t i = 0; i < characters.size(); ++i) {
        engine::RectTransform* portrait = characters[i].Get();
        if (!portrait) continue;
        const bool shown = static_cast<int>(i) == currentIndex;
        portrait->gameObject().SetActive(shown);
        if (!shown) continue;
        if (centerPos) portrait->SetAnchoredPosition(centerPos->anchoredPosition());
        portrait->transform().SetLocalScale(scaleVisible);
    }
    UpdateDifficultyIcons();
    ShowSquadName();
    if (infoTxt) infoTxt->SetText(LocalizationHelper::GetLocalizedText(GetInfoText()));
}

void SelectionManager::LoadOrInitializeDifficulties() {
    if (auto saved = RunState::Difficulties()) {
        characterDifficulties = *saved;
        return;
    }
    characterDifficulties = {};
    characterDifficulties[0][0] = true;
    RunState::SaveDifficulties(characterDifficulties);
}

// Anything outside the 3x3 table counts as locked, so callers may pass their indices unchecked,
// even the index of a fourth portrait.
bool SelectionManager::IsUnlocked(int group, int level) const {
    if (group < 0 || group > 2 || level < 0 || level > 2) return false;
    return characterDifficulties[static_cast<size_t>(group)][static_cast<size_t>(level)];
}

void SelectionManager::ShowSquadName() {
    if (squadNameTxt)
        squadNameTxt->SetText(
            LocalizationHelper::GetLocalizedText("squad_" + std::to_string(currentIndex + 1)));
}

void SelectionManager::MoveLeft() {
    const int n = static_cast<int>(characters.size());
    if (n == 0) return;
    // Adding n first keeps the remainder from going negative: with 3 portraits, index 0 gives (0 +
    // 3 - 1) % 3 = 2, the last one.
    currentIndex = (currentIndex + n - 1) % n;
    AnimateToNewCharacter(true);
}

void SelectionManager::MoveRight() {
    const int n = static_cast<int>(characters.size());
    if (n == 0) return;
    currentIndex = (currentIndex + 1) % n;
    AnimateToNewCharacter(false);
}

void SelectionManager::AnimateToNewCharacter(bool fromLeft) {
    ShowSquadName();
    // The portrait that leaves vanishes at once; only the new one is animated, from the side given
    // by fromLeft.
    for (auto& portrait : characters)
        if (portrait) portrait->gameObject().SetActive(false);
    if (currentIndex >= 0 && currentIndex < static_cast<int>(characters.size())) {
        if (engine::RectTransform* portrait = characters[static_cast<size_t>(currentIndex)].Get()) {
            // A quick second move restarts the slide of the same portrait.
            engine::Tweens::KillTarget(&portrait->transform());
            portrait->gameObject().SetActive(true);
            portrait->transform().SetLocalScale(scaleHidden);
            engine::RectTransform* from = fromLeft ? leftPos.Get() : rightPos.Get();
            if (from) portrait->SetAnchoredPosition(from->anchoredPosition());
            if (centerPos)
                engine::UiTweens::AnchorPos(*portrait, centerPos->anchoredPosition(),
                                            kSlideDuration)
                    .SetEase(engine::Ease::OutCubic);
            engine::TransformTweens::Scale(portrait->transform(), scaleVisible, kSlideDuration);
        }
    }
    UpdateDifficultyIcons();
}

// Replaces any level chosen for the previous squad. The search runs from the top, so with levels 0
// and 1 open it passes 2 and stops at 1; a squad with nothing unlocked keeps 0. The icons start to
// flip at once, while the mark and the start button follow later.
void SelectionManager::UpdateDifficultyIcons() {
    selectedDifficultyIndex = 0;
    for (int l = 2; l >= 0; --l)
        if (IsUnlocked(currentIndex, l)) {
            selectedDifficultyIndex = l;
            break;
        }
    for (auto& icon : difficultyIcons)
        if (icon) FlipIcon(*icon);

    // The delay of 0.5 equals two flip halves of 0.25, so the mark comes as the icons finish
    // turning. Without the kill, a quick second move would get its mark early, from the call of
    // the first.
    markCall_.Kill();
    engine::Ref<SelectionManager> self(this);
    markCall_ = engine::Tweens::DelayedCall(
                    kMarkDelay,
                    [self] {
                        if (!self) return;
                        // The level is read when the call fires, so one chosen during the delay is
                        // marked instead of the preselected one.
                        self->ShowSelectionMark(self->selectedDifficultyIndex);
                        self->RefreshStartButton();
                    },
                    true)
                    .SetLink(*this);
    if (infoTxt) infoTxt->SetText(LocalizationHelper::GetLocalizedText(GetInfoText()));
}

void SelectionManager::FlipIcon(DifficultyIcon& icon) {
    // A new flip takes over from one still running.
    engine::Tweens::KillTarget(&icon);
    engine::Ref<DifficultyIcon> ref(icon);
    engine::Ref<SelectionManager> self(this);
    auto angle = [ref] { return ref ? ref->FlipAngle() : 0.0f; };
    auto setAngle = [ref](float degrees) {
        if (ref) ref->SetFlipAngle(degrees);
    };
    // First half of the flip: the icon turns to 90 degrees, and the completion callback changes
    // its face and starts the way back to 0.
    engine::Tweens::To(angle, setAngle, 90.0f, kFlipHalf)
        .SetEase(engine::Ease::InOutQuad)
        .SetTarget(&icon)
        .SetLink(icon)
        .OnComplete([ref, self, angle, setAngle] {
            if (!ref || !self) return;
            // Edge-on: the face changes where the player cannot see it.
            ref->SetLocked(self->IsUnlocked(self->currentIndex, ref->difficultyIndex));
            // This half carries the same target as the first, so the kill at the top of FlipIcon
            // stops a flip in either half.
            engine::Tweens::To(angle, setAngle, 0.0f, kFlipHalf)
                .SetEase(engine::Ease::InOutQuad)
                .SetTarget(ref.Get())
                .SetLink(*ref);
        });
}

void SelectionManager::ShowSelectionMark(int index) {
    for (auto& icon : difficultyIcons)
        if (icon) icon->SetSelected(icon->difficultyIndex == index);
}

void SelectionManager::RefreshStartButton() {
    if (startButton) startButton->interactable = IsUnlocked(currentIndex, selectedDifficultyIndex);
}

// A locked level can be selected too: the start button then goes inactive, and the info text
// switches from the perk to the unlock text.
void SelectionManager::SetSelectedDifficulty(int index) {
    selectedDifficultyIndex = index;
    ShowSelectionMark(index);
    RefreshStartButton();
    if (infoTxt) infoTxt->SetText(LocalizationHelper::GetLocalizedText(GetInfoText()));
}

// Returns a localization key, which the callers look up. An unlocked cell gives its perk: squad 1,
// level 2 is perks[3 * 1 + 2], entry 5. A locked level other than 0 gives the shared level text,
// and a locked level 0 the squad's own one. A squad beyond the list gives an empty string.
std::string SelectionManager::GetInfoText() const {
    const int g = currentIndex, l = selectedDifficultyIndex;
    if (IsUnlocked(g, l)) return perks[static_cast<size_t>(3 * g + l)];
    if (l != 0) return unlockedTextLevels;
    if (g >= 0 && g < static_cast<int>(characterUnlockTexts.size()))
        return characterUnlockTexts[static_cast<size_t>(g)];
    return {};
}

std::vector<SquadProfilePtr> SelectionManager::GetSquadGroup(int groupIndex) const {
    const auto* content = GameInstance::Instance;
    const size_t have = content ? content->SquadDataList.size() : 0;
    // The catalogue must reach the end of the group: at three members each, group 1 needs 6
    // records. The negative test is needed because -1 would ask for 0 records and pass. Without a
    // GameInstance the count is 0, which ends in the same warning.
    if (groupIndex < 0 || have < static_cast<size_t>(record_rules::kSquadSize * (groupIndex + 1))) {
        engine::Log::Warning("Group index out of range");
        return {};
    }
    return RunState::SquadGroup(groupIndex);
}

void SelectionManager::OnStartButtonClicked() {
    // Once Start (or Close) has acted, a second press would save the choice
    // twice while the map loads.
    if (leaving_) return;
    // The button's state is refreshed only after the mark delay, so right after a move it may
    // still be that of the previous squad; the cell itself decides here.
    if (!IsUnlocked(currentIndex, selectedDifficultyIndex)) return;
    leaving_ = true;
    SaveRunChoice();
    if (LevelManager::Instance) LevelManager::Instance->LoadScene("Map", "CrossFade", 0);
}

void SelectionManager::SaveRunChoice() {
    using Operation = void (SelectionManager::*)();
    // The order is 3 * group + level, as in perks, and must stay so: squad 2, level 0 runs entry
    // 6, LoadSettingForLevel3Difficulty1.
    static constexpr std::array<Operation, 9> kModifiers{
        &SelectionManager::LoadSettingForLevel1Difficulty1,
        &SelectionManager::LoadSettingForLevel1Difficulty2,
        &SelectionManager::LoadSettingForLevel1Difficulty3,
        &SelectionManager::LoadSettingForLevel2Difficulty1,
        &SelectionManager::LoadSettingForLevel2Difficulty2,
        &SelectionManager::LoadSettingForLevel2Difficulty3,
        &SelectionManager::LoadSettingForLevel3Difficulty1,
        &SelectionManager::LoadSettingForLevel3Difficulty2,
        &SelectionManager::LoadSettingForLevel3Difficulty3,
    };
    const int g = currentIndex, l = selectedDifficultyIndex;
    // Only the range is checked, which keeps the table index within 0 to 8. Whether the cell is
    // unlocked is left to the caller.
    if (g < 0 || g > 2 || l < 0 || l > 2) return;

    // Held to the end of the function, so the saves made inside the modifier method fall under it
    // too.
    RunState::Transaction tx;
    if (GameInstance* content = GameInstance::Instance)
        for (const SquadProfilePtr& member : GetSquadGroup(g))
            content->AddToCollection(ConstKeys::COLLECTION_CARDS, member->cardIds);
    (this->*kModifiers[static_cast<size_t>(3 * g + l)])();
    RunState::SelectSquad(g, l);
    // The flags, the count and the face counters belong to one run, so they are set afresh here
    // and nothing carries over from the run before.
    for (const char* flag :
         {StoreAchievements::ACH_SMOOTH_OPERATOR, StoreAchievements::ACH_MASTER_STRATEGIST,
          StoreAchievements::ACH_TACTICAL_TAKEDOWN, StoreAchievements::ACH_CLEAN_SWEEP,
          StoreAchievements::ACH_UNTOUCHABLE})
        RunState::SetAchievementPending(flag, true);
    RunState::SetAchievementCount(StoreAchievements::ACH_ELITE_SLAYER, 0);
    RunState::ResetDiceFaceCounts();
    // Under way only now, with everything it starts with in the same commit.
    RunState::SetRunStarted(true);
}

void SelectionManager::LoadSettingForLevel1Difficulty1() {
    RunState::Transaction tx;
    if (GameInstance* content = GameInstance::Instance) {
        // Drawn among the records there are: the catalogue may hold fewer than five.
        const int pool =
            std::min(kStartEnhancerPool, static_cast<int>(content->EnhancerDataList.size()));
        // The index drawn is 0 to pool - 1, so 0 to 4 with a full pool. An empty catalogue gives
        // no enhancer, but the coins below are still set.
        if (pool > 0) {
            const EnhancerDataPtr& enhancer =
                content->EnhancerDataList[static_cast<size_t>(engine::Random::Range(0, pool))];
            RunState::GainEnhancer(*enhancer);
        }
    }
    RunState::SetCoins(kEconomy.startingCoins);
}

void SelectionManager::LoadSettingForLevel1Difficulty2() {
    RunState::SetOpenSlots(1);
}

void SelectionManager::LoadSettingForLevel1Difficulty3() {
    RunState::Set(RunState::Modifier::CannotUnlockSmith);
}

void SelectionManager::LoadSettingForLevel2Difficulty1() {
    // Two saves make up this cell, and the transaction keeps them together; cells with a single
    // save open none of their own.
    RunState::Transaction tx;
    RunState::Set(RunState::Modifier::CannotUnlockSmith);
    RunState::Set(RunState::Modifier::AllCardsUpgraded);
}

void SelectionManager::LoadSettingForLevel2Difficulty2() {
    RunState::Set(RunState::Modifier::StartWithPoison);
}

void SelectionManager::LoadSettingForLevel2Difficulty3() {
    RunState::Set(RunState::Modifier::ReduceCoins);
}

void SelectionManager::LoadSettingForLevel3Difficulty1() {
    RunState::Transaction tx;
    RunState::SetCoins(kEconomy.richStartCoins);
    // The coins are already set by now, so without a catalogue only the deck upgrade is left out.
    if (!GameInstance::Instance) return;
    // Every member of every squad, so a deck is upgraded whoever leads it later.
    for (const SquadProfilePtr& member : GameInstance::Instance->SquadDataList) {
        // A squad member with no saved deck starts from the cards of its profile, so the upgraded
        // list is saved for it as well.
        engine::StringList deck = RunState::Deck(member->squadId);
        if (deck.empty()) deck = member->cardIds;
        // The suffix test keeps a second pass from adding it twice: "x" becomes "x_upgraded", and
        // "x_upgraded" stays as it is.
        for (std::string& id : deck)
            if (!EndsWith(id, kUpgradedSuffix)) id += kUpgradedSuffix;
        RunState::SaveCardList(SquadDeckKey(member->squadId), deck);
    }
}

void SelectionManager::LoadSettingForLevel3Difficulty2() {
    RunState::Set(RunState::Modifier::IncreaseEnemyHealth);
}

void SelectionManager::LoadSettingForLevel3Difficulty3() {
    RunState::Set(RunState::Modifier::LastSlotLocked);
}

// Works in three steps: collect the allowed kinds, shuffle them, cut the list to length. Shuffling
// before the cut gives every collected enhancer a chance, not just the first in the catalogue.
std::vector<EnhancerDataPtr> SelectionManager::GetRandomEnhancers(int count) const {
    std::vector<EnhancerDataPtr> pick;
    if (!GameInstance::Instance) return pick;
    const std::vector<int> excluded = RunState::ExcludedEnhancerKinds();
    std::vector<int> seen;
    for (const EnhancerDataPtr& enhancer : GameInstance::Instance->EnhancerDataList) {
        const int kind = static_cast<int>(enhancer->enhancerItem);
        if (std::find(excluded.begin(), excluded.end(), kind) != excluded.end()) continue;
        // Of several records with the same kind, the first in the catalogue is the one kept.
        if (std::find(seen.begin(), seen.end(), kind) != seen.end()) continue;
        seen.push_back(kind);
        pick.push_back(enhancer);
    }
    // Each place from the last down swaps with a random one at or below it, itself included: with
    // 4 entries, i runs 3, 2, 1. An empty list starts at -1 and skips the loop.
    for (int i = static_cast<int>(pick.size()) - 1; i >= 1; --i)
        std::swap(pick[static_cast<size_t>(i)],
                  pick[static_cast<size_t>(engine::Random::Range(0, i + 1))]);
    // A negative count gives an empty list, and a count of 5 with 3 entries gives all 3; without
    // the clamp, resize would add null entries.
    pick.resize(static_cast<size_t>(std::clamp(count, 0, static_cast<int>(pick.size()))));
    return pick;
}

void SelectionManager::CloseButton() {
    // Once the start button has saved a run, a late press here must not clear its started flag
    // while the map loads.
    if (leaving_) return;
    leaving_ = true;
    RunState::SetRunStarted(false);
    if (LevelManager::Instance) LevelManager::Instance->LoadScene("Title", "CrossFade", 0);
}
