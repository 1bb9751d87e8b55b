// Builds board cards in tests from the parts the battle scene's card template
// holds (frame, energy, type icon, labels, slot row with the slot template,
// curse marker, effect), and card records with chosen rules.
#pragma once
#include <memory>
#include <string>

#include "battle/card.h"
#include "battle/card_action.h"
#include "battle/dice.h"
#include "battle/enhancer_actions.h"
#include "battle/flow_manager.h"
#include "battle/horizontal_layout_manager.h"
#include "battle/slot.h"
#include "core/card_data.h"
#include "engine/collider2d.h"
#include "engine/game_object.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/world.h"
#include "support/app_fixture.h"

namespace card_kit {

using engine::GameObject;
using engine::Transform;
using DiceType = CardData::DiceType;

inline engine::Template SlotTemplate() {
    return [](Transform* parent) -> GameObject& {
        auto& root = GameObject::Create("Slot", parent);
        auto& slot = root.AddComponent<Slot>();
        root.AddComponent<engine::Collider2D>();
        slot.spriteRenderer = &root.AddComponent<engine::SpriteRenderer>();
        slot.slotTxt =
            &GameObject::Create("SlotText", &root.transform()).AddComponent<engine::TextRenderer>();
        slot.vampireSeal = &GameObject::Create("Seal", &root.transform());
        for (int i = 0; i < 5; ++i) slot.slotColors.push_back("card_slot_" + std::to_string(i));
        return root;
    };
}

inline engine::Template CardTemplate() {
    return [](Transform* parent) -> GameObject& {
        auto& root = GameObject::Create("Card", parent);
        auto& card = root.AddComponent<Card>();
        auto sprite = [&root](const char* name) {
            return &GameObject::Create(name, &root.transform())
                        .AddComponent<engine::SpriteRenderer>();
        };
        auto text = [&root](const char* name) {
            return &GameObject::Create(name, &root.transform())
                        .AddComponent<engine::TextRenderer>();
        };
        card.cardImage = sprite("Frame");
        card.cardEnergyImage = sprite("Energy");
        card.cardTypeSpriteRenderer = sprite("TypeIcon");
        card.titleTxt = text("Title");
        card.descTxt = text("Description");
        card.energyTxt = text("EnergyText");
        card.slot = SlotTemplate();
        card.slotLayoutManager =
            &GameObject::Create("Slots", &root.transform()).AddComponent<HorizontalLayoutManager>();
        card.fxCursedObj = &GameObject::Create("Cursed", &root.transform());
        card.fxApplySkill = &GameObject::Create("ApplyFx", &root.transform())
                                 .AddComponent<engine::ParticleEmitter>();
        std::string* frames[] = {&card.cardBgRed, &card.cardBgBlue, &card.cardBgGreen,
                                 &card.cardBgYellow, &card.cardBgPurple};
        std::string* energies[] = {&card.cardEnergyRed, &card.cardEnergyBlue, &card.cardEnergyGreen,
                                   &card.cardEnergyYellow, &card.cardEnergyPurple};
        for (int i = 0; i < 5; ++i) {
            *frames[i] = "card_frame_" + std::to_string(i);
            *energies[i] = "card_energy_" + std::to_string(i);
        }
        card.cardAttack = "card_type_attack";
        card.cardDefence = "card_type_defence";
        card.cardSkill = "card_type_skill";
        card.cardAction = CardAction::Instance;
        return root;
    };
}

// A cardRef outside the effect table: each play shows as the warning
// "No base|upgraded action assigned for cardRef: 100" and changes nothing else.
inline const CardRef kProbeRef = static_cast<CardRef>(100);

// A one-slot record of the shipped "strike" texts with slot 1 taking any face.
inline std::shared_ptr<CardData> Record() {
    auto d = std::make_shared<CardData>();
    d->cardId = "strike";
    d->cardDescription = "strike_desc";
    d->cardRef = kProbeRef;
    d->energyCount = 1;
    d->energyCountUpgraded = 1;
    d->slot1DiceType = DiceType::All;
    d->slot1UpgradedDiceType = DiceType::All;
    return d;
}

// Writes one slot rule into the record's base or upgraded fields.
inline void SetRule(CardData& d, int slotNumber, bool upgraded, const Card::SlotRule& r) {
    auto write = [&r](DiceType& type, int& min, int& max, int& added, int& single) {
        type = r.diceType;
        min = r.minRange;
        max = r.maxRange;
        added = r.addedNumber;
        single = r.singleValue;
    };
    if (slotNumber == 1 && !upgraded)
        write(d.slot1DiceType, d.slot1MinRange, d.slot1MaxRange, d.slot1AddedNumber,
              d.slot1SingleValue);
    else if (slotNumber == 1)
        write(d.slot1UpgradedDiceType, d.slot1UpgradedMinRange, d.slot1UpgradedMaxRange,
              d.slot1UpgradedAddedNumber, d.slot1UpgradedSingleValue);
    else if (!upgraded)
        write(d.slot2DiceType, d.slot2MinRange, d.slot2MaxRange, d.slot2AddedNumber,
              d.slot2SingleValue);
    else
        write(d.slot2UpgradedDiceType, d.slot2UpgradedMinRange, d.slot2UpgradedMaxRange,
              d.slot2UpgradedAddedNumber, d.slot2UpgradedSingleValue);
}

// A card made from the template; set up at the next frame.
inline Card& Make(CardDataPtr data, bool upgraded = false) {
    engine::BuildScope scope;
    Card& card = *engine::Instantiate<Card>(CardTemplate());
    card.cardData = std::move(data);
    card.isUpgraded = upgraded;
    return card;
}

// A die lying in the card's slot (1 or 2).
inline Dice& Place(Card& card, int slotNumber, int face) {
    engine::BuildScope scope;
    Slot& slot = *card.slots.at(static_cast<size_t>(slotNumber - 1));
    auto& d = GameObject::Create("Dice", &slot.transform()).AddComponent<Dice>();
    d.value = face;
    slot.dice = &d;
    return d;
}

inline std::string SlotText(const Card& card, int slotNumber) {
    return card.slots.at(static_cast<size_t>(slotNumber - 1))->slotTxt->text;
}

// A headless app with what board cards reach for: the turn flow's counters,
// the effect table and the enhancer routines.
class CardFixture : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::BuildScope scope;
        flow = &GameObject::Create("Flow").AddComponent<FlowManager>();
        GameObject::Create("CardAction").AddComponent<CardAction>();
        GameObject::Create("EnhancerActions").AddComponent<EnhancerActions>();
    }
    // A card from the template, set up by its first frame.
    Card& Ready(CardDataPtr data, bool upgraded = false) {
        Card& c = Make(std::move(data), upgraded);
        RunFrames(1);
        return c;
    }
    FlowManager* flow = nullptr;
};

}  // namespace card_kit
