/*
 * Runs one card on the board, from its set-up to its plays. Start copies the numbers from the
 * record and builds the slots, and the marks and colours set later reach into those slots.
 * PerformAction spends an energy, applies the curse and the seal, then passes the slot faces to
 * CardAction; the dice must still lie in their slots at that point, so ResetSlots belongs after
 * the play. Energy, `hasEnergy` and the grey tint change together in UpdateCardEnergy, and
 * RestoreEnergy sets them back.
 */
#include "battle/card.h"

#include <algorithm>
#include <utility>

#include "battle/card_action.h"
#include "battle/dice.h"
#include "battle/enemy.h"
#include "battle/enemy_manager.h"
#include "battle/enhancer_actions.h"
#include "battle/health_bar.h"
#include "battle/player.h"
#include "battle/player_manager.h"
#include "core/battle_data.h"
#include "core/saturating.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace {

using DiceType = CardData::DiceType;

const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// A missing slot or one without a die counts as 0, so it adds nothing to the sum of the faces.
int FaceIn(const engine::Ref<Slot>& slot) {
    return slot && slot->dice ? slot->dice->value : 0;
}

}  // namespace

int Card::Energy() const {
    return cardData ? CardFace::Energy(*cardData, isUpgraded) : 0;
}

int Card::AddedNumber() const {
    if (!cardData) return 0;
    return isUpgraded ? cardData->slot1UpgradedAddedNumber : cardData->slot1AddedNumber;
}

bool Card::HasTwoSlots() const {
    return cardData && cardData->hasTwoSlots;
}

bool Card::IsAddedCard() const {
    return cardData && cardData->slot1DiceType == DiceType::Added;
}

Card::SlotRule Card::RuleOf(int slotNumber) const {
    return cardData ? CardFace::RuleOf(*cardData, isUpgraded, slotNumber) : SlotRule{};
}

bool Card::RuleAccepts(const SlotRule& rule, int face) {
    return CardFace::Accepts(rule, face);
}

std::string Card::SlotText(const SlotRule& rule) {
    return CardFace::SlotText(rule);
}

void Card::Start() {
    currentEnergy = Energy();
    currentAddedNumber = AddedNumber();

    if (slotLayoutManager && slot) {
        const int count = HasTwoSlots() ? 2 : 1;
        for (int n = 1; n <= count; ++n) {
            Slot* s = slotLayoutManager->AddObject(slot).GetComponent<Slot>();
            if (!s) continue;
            s->slotNumber = n;
            if (s->slotTxt) s->slotTxt->text = SlotText(RuleOf(n));
            slots.emplace_back(s);
        }
    }

    ShowEnergy();
    // From here on the calls also touch the slots (colour, seal mark), so they have to follow the
    // loop that fills `slots`.
    InitColor();
    if (titleTxt) titleTxt->text = Title();
    if (descTxt) descTxt->text = Description();
    isMute = false;
    CursedCard(false);
    SetVampireSeal(false);
}

std::string Card::Title() const {
    return cardData ? CardFace::Title(*cardData, isUpgraded) : "";
}

std::string Card::Description() const {
    return cardData ? CardFace::Description(*cardData, isUpgraded, x) : "";
}

bool Card::ValidateDiceValue(int diceValue, int slotNumber) const {
    if (!Dice::IsFace(diceValue)) {
        engine::Log::Error("Dice value out of range. It must be between 1 and 6.");
        return false;
    }
    // Slot 1 passes for any card, slot 2 only when the record has two slots; 0, 3 and the rest are
    // refused before a rule is looked up.
    if (slotNumber != 1 && !(slotNumber == 2 && HasTwoSlots())) {
        engine::Log::Error("Invalid slot number or no second slot.");
        return false;
    }
    return RuleAccepts(RuleOf(slotNumber), diceValue);
}

bool Card::ValidateBothSlots() const {
    if (!HasTwoSlots()) return true;
    // `all_of` is true for an empty range, so a two-slot card whose slots are not built yet needs
    // this test to count as not ready.
    if (slots.empty()) return false;
    return std::all_of(slots.begin(), slots.end(),
                       [](const engine::Ref<Slot>& s) { return s && s->dice; });
}

void Card::PerformAction() {
    // Spent first, because the next call reports whether the card has just run out: a card with 1
    // energy drops to 0 and passes true.
    UpdateCardEnergy();
    if (EnhancerActions::Instance)
        StartRoutine(EnhancerActions::Instance->UpdateCardCount(currentEnergy <= 0));

    // The faces are copied out before anything else happens, so an effect that rerolls or doubles
    // dice cannot change the sum this play works with.
    const int a = slots.empty() ? 0 : FaceIn(slots[0]);
    const int b = HasTwoSlots() && slots.size() > 1 ? FaceIn(slots[1]) : 0;
    // A cursed card costs the squad leader the sum of its faces: dice 3 and 4 deal 7.
    if (isCurse && PlayerManager::Instance) {
        Player* leader = PlayerManager::Instance->GetLeader();
        if (leader && leader->healthBar) leader->healthBar->TakeDamage(a + b, false);
    }
    // The seal heals the enemy leader by the same sum, before the card's own effect runs.
    if (hasVampireSeal && EnemyManager::Instance) {
        Enemy* enemy = EnemyManager::Instance->GetEnemyLeader();
        if (enemy && enemy->healthBar) enemy->healthBar->Heal(a + b);
    }
    if (cardAction && cardData) cardAction->PerformAction(cardData->cardRef, a, b, isUpgraded);
    // The played value leaves the description, which shows the placeholder again.
    UpdateDesc("X");
}

// Counts down from the record's number. With 10 needed, dice 6 and 5 take it to 4 and then to -1;
// the second die triggers the play and the count starts again at 10, not 9.
void Card::AdjustAddedValue(int value) {
    currentAddedNumber -= value;
    ShowAddedNumber();
    if (currentAddedNumber > 0) return;
    // What the last die gave beyond the number is not carried over.
    currentAddedNumber = AddedNumber();
    ShowAddedNumber();
    PerformAction();
}

// The remaining total takes the place of the rule text that Start wrote on slot 1.
void Card::ShowAddedNumber() {
    if (!slots.empty() && slots[0] && slots[0]->slotTxt)
        slots[0]->slotTxt->text = std::to_string(currentAddedNumber) + "*";
}

void Card::ResetSlots() {
    for (const auto& s : slots) {
        if (!s || !s->dice) continue;
        BattleData::diceUsed = saturating::Add(BattleData::diceUsed, 1);
        // Locked before the shrinking starts, so the die can't be dragged off while it is still
        // visible.
        s->dice->isDraggable = false;
        // The routine receives its own reference, so the slot can let go of the die at once and is
        // empty while the die still shrinks.
        StartRoutine(ShrinkDice(s->dice));
        s->dice = nullptr;
    }
}

engine::Routine Card::ShrinkDice(engine::Ref<Dice> dice) {
    if (!dice) co_return;
    const engine::Vec3 initialScale = dice->transform().localScale();
    float elapsed = 0;
    while (true) {
        co_await engine::NextFrame();
        // The die may have been destroyed during the wait, so the reference is tested again after
        // every frame.
        if (!dice) co_return;
        elapsed += engine::Time::deltaTime();
        // Capped at 1 so that a late frame can't give a negative scale: 0.1 s gives t = 0.4 and
        // 60% of the size, 0.3 s gives 0 instead of -20%.
        const float t = std::min(elapsed / kDiceShrinkDuration, 1.0f);
        dice->transform().SetLocalScale(initialScale * (1 - t));
        if (elapsed >= kDiceShrinkDuration) {
            engine::Destroy(&dice->gameObject());
            co_return;
        }
    }
}

void Card::UpdateDesc(const std::string& diceValue) {
    x = diceValue;
    if (descTxt) descTxt->text = Description();
}

void Card::ShowEnergy() {
    if (energyTxt) energyTxt->text = std::to_string(currentEnergy);
}

void Card::UpdateCardEnergy() {
    --currentEnergy;
    ShowEnergy();
    if (currentEnergy > 0) return;
    hasEnergy = false;
    Tint(kGrey);
}

// Besides the energy this lifts mute, curse and seal, so none of them outlasts a restore.
void Card::RestoreEnergy() {
    isMute = false;
    CursedCard(false);
    SetVampireSeal(false);
    hasEnergy = true;
    currentEnergy = Energy();
    ShowEnergy();
    InitColor();
}

void Card::MuteCard(bool mute) {
    isMute = mute;
    if (mute)
        Tint(kGrey);
    else
        InitColor();
}

void Card::CursedCard(bool curse) {
    isCurse = curse;
    if (fxCursedObj) fxCursedObj->SetActive(curse);
}

void Card::SetVampireSeal(bool vampireSeal) {
    hasVampireSeal = vampireSeal;
    for (const auto& s : slots)
        if (s && s->vampireSeal) s->vampireSeal->SetActive(vampireSeal);
}

// Covers the background, the energy image and the slots; the type icon and the texts keep their
// colour.
void Card::Tint(const engine::Color& color) {
    if (cardImage) cardImage->color = color;
    if (cardEnergyImage) cardEnergyImage->color = color;
    for (const auto& s : slots)
        if (s && s->spriteRenderer) s->spriteRenderer->color = color;
}

void Card::InitColor() {
    if (cardImage) cardImage->color = kWhite;
    if (cardEnergyImage) cardEnergyImage->color = kWhite;

    colorIndex_ = cardData ? CardFace::ColorIndex(*cardData) : kColorRed;
    // Both arrays are indexed by `colorIndex_`, so their order has to match the values of the
    // kColor constants.
    const std::string* const bgs[] = {&cardBgRed, &cardBgBlue, &cardBgGreen, &cardBgYellow,
                                      &cardBgPurple};
    const std::string* const energies[] = {&cardEnergyRed, &cardEnergyBlue, &cardEnergyGreen,
                                           &cardEnergyYellow, &cardEnergyPurple};
    // The attack icon also serves a card without a record and any type other than Defence and
    // Skill.
    const std::string* icon = &cardAttack;
    if (cardData && cardData->cardType == CardData::CardType::Defence) icon = &cardDefence;
    if (cardData && cardData->cardType == CardData::CardType::Skill) icon = &cardSkill;
    if (cardImage) cardImage->SetSprite(*bgs[colorIndex_]);
    if (cardEnergyImage) cardEnergyImage->SetSprite(*energies[colorIndex_]);
    if (cardTypeSpriteRenderer) cardTypeSpriteRenderer->SetSprite(*icon);
    for (const auto& s : slots)
        if (s) s->SetSlotColor(colorIndex_);
}

// Not a coroutine itself: the icon is copied during the call, so the routine does not depend on
// `skill` staying alive. No skill gives an empty icon name.
engine::Routine Card::ApplySkillFx(const SkillDataPtr& skill) {
    return SkillFxSequence(fxApplySkill, skill ? skill->icon : "");
}

engine::Routine Card::SkillFxSequence(engine::Ref<engine::ParticleEmitter> fx,
                                      std::string iconSprite) {
    if (fx) {
        fx->spriteName = std::move(iconSprite);
        fx->sprite = nullptr;
        fx->Play();
    }
    // Waited even without an emitter, so a caller's timing is the same either way.
    co_await engine::Wait(0.5f);
}
