#pragma once
#include <string>
#include <vector>

#include "battle/horizontal_layout_manager.h"
#include "battle/slot.h"
#include "core/card_data.h"
#include "core/card_face.h"
#include "core/skill_data.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/routine.h"

class CardAction;
class Dice;

// One deck entry lying on the board: its title, description, energy and one or
// two dice slots. It tests dropped dice against its slot rules, spends one
// energy a play and fires its entry of the card effect table.
class Card : public engine::Component {
public:
    using SlotRule = CardFace::SlotRule;

    // Colour indices: by type, then replaced by rarity.
    static constexpr int kColorRed = CardFace::kColorRed, kColorBlue = CardFace::kColorBlue,
                         kColorGreen = CardFace::kColorGreen, kColorYellow = CardFace::kColorYellow,
                         kColorPurple = CardFace::kColorPurple;

    // Set by the card rows right after creation, before the first frame.
    CardDataPtr cardData;
    bool isUpgraded = false;

    // Set in the card template.
    engine::Ref<CardAction> cardAction;
    engine::Ref<engine::SpriteRenderer> cardImage;
    engine::Ref<engine::SpriteRenderer> cardEnergyImage;
    engine::Ref<engine::SpriteRenderer> cardTypeSpriteRenderer;
    engine::Ref<engine::TextRenderer> titleTxt;
    engine::Ref<engine::TextRenderer> descTxt;
    engine::Ref<engine::TextRenderer> energyTxt;
    engine::Template slot;  // carries a Slot
    engine::Ref<HorizontalLayoutManager> slotLayoutManager;
    engine::Ref<engine::GameObject> fxCursedObj;
    engine::Ref<engine::ParticleEmitter> fxApplySkill;
    std::string cardBgRed, cardBgBlue, cardBgGreen, cardBgYellow, cardBgPurple;
    std::string cardEnergyRed, cardEnergyBlue, cardEnergyGreen, cardEnergyYellow, cardEnergyPurple;
    std::string cardAttack, cardDefence, cardSkill;

    std::vector<engine::Ref<Slot>> slots;  // slot 1 first
    int currentEnergy = 0;                 // plays left this turn
    bool hasEnergy = true;
    int currentAddedNumber = 0;  // Added cards: dice total still needed
    std::string x = "X";         // the description's placeholder value
    bool isMute = false;
    bool isCurse = false;
    bool hasVampireSeal = false;

    // Derived from the record and the upgraded flag (a card without a record
    // has 0 energy and no rules).
    int Energy() const;
    int AddedNumber() const;
    bool HasTwoSlots() const;
    // The base `slot1DiceType` alone decides, for upgraded cards too.
    bool IsAddedCard() const;
    // Rule of slot 1 or 2 (the upgraded fields when upgraded).
    SlotRule RuleOf(int slotNumber) const;
    int ColorIndex() const { return colorIndex_; }

    // The slot rule tests, apart from any card.
    static bool RuleAccepts(const SlotRule& rule, int face);
    static std::string SlotText(const SlotRule& rule);

    // Whether a die of that face may lie in that slot; logs and refuses a face
    // outside 1..6 and a slot the card lacks.
    bool ValidateDiceValue(int diceValue, int slotNumber) const;
    // True for a one-slot card; for two slots, when both hold a die.
    bool ValidateBothSlots() const;
    // Plays the card with the dice in its slots; the dice stay until ResetSlots.
    void PerformAction();
    // Counts one placed die towards an Added card; plays it when the total is reached.
    void AdjustAddedValue(int value);
    // Consumes the dice in the slots: counted, no longer draggable, shrunk away.
    void ResetSlots();
    void UpdateDesc(const std::string& diceValue);
    void UpdateCardEnergy();
    void RestoreEnergy();
    void MuteCard(bool mute);
    void CursedCard(bool curse);
    void SetVampireSeal(bool vampireSeal);
    void InitColor();
    // Plays the effect with the skill's icon and lasts 0.5 s; the icon is read now.
    engine::Routine ApplySkillFx(const SkillDataPtr& skill);

    // Title, description and energy as built (what the labels show).
    std::string Title() const;
    std::string Description() const;

    // Seconds a consumed die takes to shrink away.
    static constexpr float kDiceShrinkDuration = 0.25f;

protected:
    // The set-up: energy, Added number, slots, texts, colours, marks.
    void Start() override;

private:
    void Tint(const engine::Color& color);
    void ShowEnergy();
    void ShowAddedNumber();
    static engine::Routine ShrinkDice(engine::Ref<Dice> dice);
    static engine::Routine SkillFxSequence(engine::Ref<engine::ParticleEmitter> fx,
                                           std::string iconSprite);

    int colorIndex_ = kColorRed;
};
