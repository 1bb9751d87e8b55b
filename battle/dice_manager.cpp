/*
 * Creates, changes, marks and removes the dice of one layout row. The row is the only store:
 * operations ask GetDice for a fresh list instead of keeping their own. Faces go through
 * Dice::SetValue, so even a forced face is counted and may be replaced by an enhancer. New dice
 * come from MakeDice and join at the end of the row.
 */
#include "battle/dice_manager.h"

#include "battle/dice.h"
#include "core/run_state.h"
#include "core/sound_manager.h"
#include "core/store_achievements.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"

namespace {

// Marks the first `count` dice in row order with `mark`, whether or not they
// carry it already.
template <class Mark>
std::vector<engine::Ref<Dice>> FirstDice(const std::vector<Dice*>& dice, int count, Mark mark) {
    std::vector<engine::Ref<Dice>> hit;
    for (Dice* d : dice) {
        // Tested before marking, so a count of 0 or less hits nothing, and a count above the
        // number of dice hits them all.
        if (static_cast<int>(hit.size()) >= count) break;
        mark(*d);
        hit.emplace_back(d);
    }
    return hit;
}

}  // namespace

void DiceManager::Start() {
    // Called only to fill the cached row_ early; the result is not needed here.
    row();
    if (isTestDice) TestDices();
}

HorizontalLayoutManager* DiceManager::row() const {
    // Looked up again whenever the reference is empty, which is why row_ is mutable in a const
    // method.
    if (!row_) row_ = gameObject().GetComponent<HorizontalLayoutManager>();
    return row_.Get();
}

std::vector<Dice*> DiceManager::GetDice() const {
    std::vector<Dice*> dice;
    HorizontalLayoutManager* r = row();
    if (!r) return dice;
    for (int i = 0; i < r->Count(); ++i) {
        engine::GameObject* obj = r->GetObjectAt(i);
        // A destroyed die can linger until the end of the frame; skipping it keeps it from being
        // picked or changed again.
        if (!obj || obj->IsPendingDestroy()) continue;
        if (Dice* d = obj->GetComponent<Dice>()) dice.push_back(d);
    }
    return dice;
}

int DiceManager::RandomFace() {
    // The upper bound is exclusive, so this gives 1 to 6.
    return engine::Random::Range(1, 7);
}

void DiceManager::PlayRollSound() {
    if (SoundManager::Instance) SoundManager::Instance->Play("RollDice");
}

void DiceManager::ClearSmoothOperator() {
    if (!RunState::StoreOpen()) return;
    RunState::LazySync lazy;  // a reroll mid-battle needs no sync of its own
    RunState::SetAchievementPending(StoreAchievements::ACH_SMOOTH_OPERATOR, false);
}

Dice* DiceManager::MakeDice(int face, Enhancer* enhancer) {
    HorizontalLayoutManager* r = row();
    if (!Dice::IsFace(face)) {
        engine::Log::Warning("Invalid dice value. Must be between 1 and 6.");
        return nullptr;
    }
    if (!r || !diceObj) return nullptr;
    Dice* dice = r->AddObject(diceObj).GetComponent<Dice>();
    // An enhancer may replace the face inside SetValue, so the returned die can show something
    // other than the face asked for.
    if (dice) dice->SetValue(face, enhancer);
    return dice;
}

Dice* DiceManager::LowestDice() const {
    Dice* lowest = nullptr;
    for (Dice* d : GetDice())
        if (!lowest || d->value < lowest->value) lowest = d;
    return lowest;
}

void DiceManager::RollDice(int count, int specificValue, Enhancer* enhancer) {
    // Checked once ahead of the loop, so a bad value gives one warning and no sound, however many
    // dice were asked for.
    if (specificValue != 0 && !Dice::IsFace(specificValue)) {
        engine::Log::Warning("Invalid dice value. Must be between 1 and 6.");
        return;
    }
    for (int i = 0; i < count; ++i) {
        PlayRollSound();
        MakeDice(specificValue != 0 ? specificValue : RandomFace(), enhancer);
    }
}

void DiceManager::RerollDice() {
    MakeDice(RandomFace(), nullptr);
    ClearSmoothOperator();
}

void DiceManager::RerollLowestDice(Enhancer* enhancer, int diceValue) {
    Dice* lowest = LowestDice();
    if (!lowest) return;
    // Taken out before the new die is made. The replacement joins at the end of the row, so the
    // other dice may move up in row order.
    row()->RemoveObject(lowest->gameObject());
    engine::Destroy(&lowest->gameObject());
    RollDice(1, diceValue, enhancer);
    ClearSmoothOperator();
}

void DiceManager::RerollAllDice(Enhancer* enhancer) {
    // The dice stay in place and only their faces change. One sound serves the whole row, where
    // RollDice plays one per die.
    for (Dice* d : GetDice()) d->SetValue(RandomFace(), enhancer);
    PlayRollSound();
    ClearSmoothOperator();
}

void DiceManager::RollAllDiceAgain() {
    if (HorizontalLayoutManager* r = row()) r->RemoveAllChildren(false);
    // Uses MakeDice directly, so this fresh set plays no roll sound and leaves the achievement
    // alone.
    for (int i = 0; i < diceToRoll; ++i) MakeDice(RandomFace(), nullptr);
}

void DiceManager::DoubleLowestDiceValueAndHandleOverflow(Enhancer* enhancer) {
    Dice* lowest = LowestDice();
    if (!lowest) return;
    // A lowest die of 3 becomes 6 and fits. A 4 doubles to 8: the die shows 6 and a new die takes
    // the remaining 2. At most 6 doubles to 12, so the remainder is itself a face.
    const int doubled = lowest->value * 2;
    if (doubled <= 6) {
        lowest->SetValue(doubled, enhancer);
    } else {
        lowest->SetValue(6, enhancer);
        RollDice(1, doubled - 6, enhancer);
    }
    PlayRollSound();
}

void DiceManager::SplitDiceValue(int value, Enhancer* enhancer) {
    // A 5 splits into 2 and 3, with the larger part second. A value of 1 or less gives two 1s,
    // since a half of 0 is no face. Both results are new dice; no existing die is removed here.
    const int first = value <= 1 ? 1 : value / 2;
    const int second = value <= 1 ? 1 : value - value / 2;
    RollDice(1, first, enhancer);
    RollDice(1, second, enhancer);
    PlayRollSound();
}

void DiceManager::FlipAllDice(Enhancer* enhancer) {
    // Opposite faces add up to 7, so 2 becomes 5 and the result stays within 1..6.
    for (Dice* d : GetDice()) d->SetValue(7 - d->value, enhancer);
}

void DiceManager::ChangeAllEvenDiceToOdd(Enhancer* enhancer) {
    static constexpr int kOdd[] = {1, 3, 5};
    // The new face is drawn at random from the three odd ones, so a 2 may become a 5; odd dice are
    // not touched or counted again.
    for (Dice* d : GetDice())
        if (d->value % 2 == 0) d->SetValue(kOdd[engine::Random::Range(0, 3)], enhancer);
}

std::vector<engine::Ref<Dice>> DiceManager::BurnDice() {
    auto hit = FirstDice(GetDice(), burnDiceCount, [](Dice& d) { d.SetBurn(true); });
    burnDiceCount = 0;
    return hit;
}

std::vector<engine::Ref<Dice>> DiceManager::ShockDice() {
    auto hit = FirstDice(GetDice(), shockedDiceCount, [](Dice& d) { d.SetShocked(true); });
    shockedDiceCount = 0;
    return hit;
}

std::vector<engine::Ref<Dice>> DiceManager::ReduceDicesToOne() {
    // Chill leaves no mark on the die. The 1 counts as a newly set face, so an enhancer that
    // replaces 1s can still change it.
    auto hit = FirstDice(GetDice(), chilledDiceCount, [](Dice& d) { d.SetValue(1, nullptr); });
    chilledDiceCount = 0;
    return hit;
}

void DiceManager::RemoveBurn(int burnsToRemove) {
    int left = burnsToRemove;
    for (Dice* d : GetDice()) {
        if (left <= 0) break;
        // Unburned dice do not use up the count: removing 2 burns clears the first two burned
        // dice, wherever they stand.
        if (!d->isBurned) continue;
        d->SetBurn(false);
        --left;
    }
}

void DiceManager::RemoveAllBurn() {
    for (Dice* d : GetDice()) d->SetBurn(false);
}

void DiceManager::RemoveOneBurnedDiceAndRerollToOne(Enhancer* enhancer) {
    for (Dice* d : GetDice()) {
        if (!d->isBurned) continue;
        // Cleared before the face is set, so effects started by the new 1 meet a die that no
        // longer burns.
        d->SetBurn(false);
        d->SetValue(1, enhancer);
        return;
    }
}

void DiceManager::RemoveOneShockedDice(Enhancer* /*enhancer*/) {
    for (Dice* d : GetDice()) {
        // Stops after the first shocked die, whose face stays as it was.
        if (!d->isShocked) continue;
        d->SetShocked(false);
        return;
    }
}

void DiceManager::RemoveAllDice(bool shrink) {
    if (HorizontalLayoutManager* r = row()) r->RemoveAllChildren(shrink);
}

void DiceManager::RerollDiceWithValue(int valueToChange, int targetValue) {
    if (!Dice::IsFace(valueToChange)) {
        engine::Log::Warning("Invalid dice value. Must be between 1 and 6.");
        return;
    }
    for (Dice* d : GetDice()) {
        // Compares the face held at this moment, and a die is visited once, so one changed to the
        // target value is not tested again.
        if (d->value == valueToChange) d->SetValue(targetValue, nullptr);
        engine::Log::Info("Dice rerolled to 6");
    }
    ClearSmoothOperator();
}

void DiceManager::TestDices() {
    // Test dice take the normal path, so they count towards the face totals and can trigger
    // enhancers.
    for (int face : {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6}) MakeDice(face, nullptr);
}
