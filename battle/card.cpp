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
#include "core/localization_helper.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace {

using DiceType = CardData::DiceType;

const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

int FaceIn(const engine::Ref<Slot>& slot) {
    return slot && slot->dice ? slot->dice->value : 0;
}

}  // namespace

int Card::Energy() const {
    if (!cardData) return 0;
    return isUpgraded ? cardData->energyCountUpgraded : cardData->energyCount;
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
    if (!cardData) return {};
    const CardData& d = *cardData;
    if (slotNumber == 1)
        return isUpgraded ? SlotRule{d.slot1UpgradedDiceType, d.slot1UpgradedMinRange,
                                     d.slot1UpgradedMaxRange, d.slot1UpgradedAddedNumber,
                                     d.slot1UpgradedSingleValue}
                          : SlotRule{d.slot1DiceType, d.slot1MinRange, d.slot1MaxRange,
                                     d.slot1AddedNumber, d.slot1SingleValue};
    if (slotNumber == 2)
        return isUpgraded ? SlotRule{d.slot2UpgradedDiceType, d.slot2UpgradedMinRange,
                                     d.slot2UpgradedMaxRange, d.slot2UpgradedAddedNumber,
                                     d.slot2UpgradedSingleValue}
                          : SlotRule{d.slot2DiceType, d.slot2MinRange, d.slot2MaxRange,
                                     d.slot2AddedNumber, d.slot2SingleValue};
    return {};
}

bool Card::RuleAccepts(const SlotRule& rule, int face) {
    switch (rule.diceType) {
        case DiceType::Single:
            return face == rule.singleValue;
        case DiceType::Even:
            return face % 2 == 0;
        case DiceType::Odd:
            return face % 2 != 0;
        case DiceType::Ranges:
            return rule.minRange <= face && face <= rule.maxRange;
        case DiceType::All:
        case DiceType::Added:
            return true;
    }
    return false;
}

std::string Card::SlotText(const SlotRule& rule) {
    switch (rule.diceType) {
        case DiceType::Single:
            return std::to_string(rule.singleValue);
        case DiceType::Even:
            return LocalizationHelper::GetLocalizedText("slot_even");
        case DiceType::Odd:
            return LocalizationHelper::GetLocalizedText("slot_odd");
        case DiceType::Ranges:
            return std::to_string(rule.minRange) + "-" + std::to_string(rule.maxRange);
        case DiceType::All:
            return LocalizationHelper::GetLocalizedText("slot_all");
        case DiceType::Added:
            return std::to_string(rule.addedNumber) + "*";
    }
    return "Unknown";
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
    InitColor();
    if (titleTxt) titleTxt->text = Title();
    if (descTxt) descTxt->text = Description();
    isMute = false;
    CursedCard(false);
    SetVampireSeal(false);
}

std::string Card::Title() const {
    if (!cardData) return "";
    return LocalizationHelper::GetLocalizedText(cardData->cardId + "_name") +
           (isUpgraded ? "+" : "");
}

std::string Card::Description() const {
    if (!cardData) return "";
    const std::string term = cardData->cardDescription + (isUpgraded ? "_upgraded" : "");
    return LocalizationHelper::GetLocalizedText(term, LocalizedValue(x));
}

bool Card::ValidateDiceValue(int diceValue, int slotNumber) const {
    if (!Dice::IsFace(diceValue)) {
        engine::Log::Error("Dice value out of range. It must be between 1 and 6.");
        return false;
    }
    if (slotNumber != 1 && !(slotNumber == 2 && HasTwoSlots())) {
        engine::Log::Error("Invalid slot number or no second slot.");
        return false;
    }
    return RuleAccepts(RuleOf(slotNumber), diceValue);
}

bool Card::ValidateBothSlots() const {
    if (!HasTwoSlots()) return true;
    if (slots.empty()) return false;
    return std::all_of(slots.begin(), slots.end(),
                       [](const engine::Ref<Slot>& s) { return s && s->dice; });
}

void Card::PerformAction() {
    UpdateCardEnergy();
    if (EnhancerActions::Instance)
        StartRoutine(EnhancerActions::Instance->UpdateCardCount(currentEnergy <= 0));

    const int a = slots.empty() ? 0 : FaceIn(slots[0]);
    const int b = HasTwoSlots() && slots.size() > 1 ? FaceIn(slots[1]) : 0;
    if (isCurse && PlayerManager::Instance) {
        Player* leader = PlayerManager::Instance->GetLeader();
        if (leader && leader->healthBar) leader->healthBar->TakeDamage(a + b, false);
    }
    if (hasVampireSeal && EnemyManager::Instance) {
        Enemy* enemy = EnemyManager::Instance->GetEnemyLeader();
        if (enemy && enemy->healthBar) enemy->healthBar->Heal(a + b);
    }
    if (cardAction && cardData) cardAction->PerformAction(cardData->cardRef, a, b, isUpgraded);
    UpdateDesc("X");
}

void Card::AdjustAddedValue(int value) {
    currentAddedNumber -= value;
    ShowAddedNumber();
    if (currentAddedNumber > 0) return;
    // What the last die gave beyond the number is not carried over.
    currentAddedNumber = AddedNumber();
    ShowAddedNumber();
    PerformAction();
}

void Card::ShowAddedNumber() {
    if (!slots.empty() && slots[0] && slots[0]->slotTxt)
        slots[0]->slotTxt->text = std::to_string(currentAddedNumber) + "*";
}

void Card::ResetSlots() {
    for (const auto& s : slots) {
        if (!s || !s->dice) continue;
        ++BattleData::diceUsed;
        s->dice->isDraggable = false;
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
        if (!dice) co_return;
        elapsed += engine::Time::deltaTime();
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

void Card::Tint(const engine::Color& color) {
    if (cardImage) cardImage->color = color;
    if (cardEnergyImage) cardEnergyImage->color = color;
    for (const auto& s : slots)
        if (s && s->spriteRenderer) s->spriteRenderer->color = color;
}

void Card::InitColor() {
    if (cardImage) cardImage->color = kWhite;
    if (cardEnergyImage) cardEnergyImage->color = kWhite;

    const std::string* bg = &cardBgRed;
    const std::string* energy = &cardEnergyRed;
    const std::string* icon = &cardAttack;
    colorIndex_ = kColorRed;
    const CardData::CardType type = cardData ? cardData->cardType : CardData::CardType::Attack;
    switch (type) {
        case CardData::CardType::Attack:
            break;
        case CardData::CardType::Defence:
            bg = &cardBgBlue, energy = &cardEnergyBlue, icon = &cardDefence;
            colorIndex_ = kColorBlue;
            break;
        case CardData::CardType::Skill:
            bg = &cardBgGreen, energy = &cardEnergyGreen, icon = &cardSkill;
            colorIndex_ = kColorGreen;
            break;
    }
    const CardData::CardRarity rarity =
        cardData ? cardData->cardRarity : CardData::CardRarity::Starter;
    if (rarity == CardData::CardRarity::Rare) {
        bg = &cardBgYellow, energy = &cardEnergyYellow;
        colorIndex_ = kColorYellow;
    } else if (rarity == CardData::CardRarity::Epic) {
        bg = &cardBgPurple, energy = &cardEnergyPurple;
        colorIndex_ = kColorPurple;
    }
    if (cardImage) cardImage->SetSprite(*bg);
    if (cardEnergyImage) cardEnergyImage->SetSprite(*energy);
    if (cardTypeSpriteRenderer) cardTypeSpriteRenderer->SetSprite(*icon);
    for (const auto& s : slots)
        if (s) s->SetSlotColor(colorIndex_);
}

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
    co_await engine::Wait(0.5f);
}
