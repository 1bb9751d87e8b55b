// A board card's set-up from its record, its faces by type and rarity, its
// energy and marks, and a play with its penalties and consumed dice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/enemy.h"
#include "battle/enemy_manager.h"
#include "battle/enhancer_actions.h"
#include "battle/flow_manager.h"
#include "battle/player.h"
#include "battle/player_manager.h"
#include "card_kit.h"
#include "combatant_kit.h"
#include "core/battle_data.h"
#include "support/app_fixture.h"
#include "support/card_face_cases.h"

namespace {

using namespace card_kit;
using CardType = CardData::CardType;
using Rarity = CardData::CardRarity;

// The tints are compared exactly, so these must equal the colours the card assigns, alpha
// included.
const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

class CardSetup : public CardFixture {
protected:
    // Frame, energy image and every slot image share one tint.
    static void ExpectTint(const Card& c, const engine::Color& color) {
        EXPECT_EQ(c.cardImage->color, color);
        EXPECT_EQ(c.cardEnergyImage->color, color);
        for (const auto& s : c.slots) EXPECT_EQ(s->spriteRenderer->color, color);
    }
};

// Every base field differs from its upgraded partner, so a value read from the wrong side shows up
// as a wrong text, energy or accepted face.
TEST_F(CardSetup, BaseAndUpgradedFields) {
    auto d = Record();
    d->cardRef = CardRef::Card31;
    d->hasTwoSlots = true;
    d->energyCount = 1;
    d->energyCountUpgraded = 2;
    SetRule(*d, 1, false, {CardData::DiceType::Single, 1, 6, 0, 6});
    SetRule(*d, 1, true, {CardData::DiceType::Ranges, 5, 6, 0, 0});
    SetRule(*d, 2, false, {CardData::DiceType::Even, 1, 6, 0, 0});
    SetRule(*d, 2, true, {CardData::DiceType::Odd, 1, 6, 0, 0});
    struct Case {
        bool upgraded;
        const char *energy, *slot1, *slot2, *title, *desc;
        // Face 5 separates the two rules of slot 1: the base side wants exactly 6, the upgraded
        // side takes 5 to 6.
        bool acceptsFive;
    };
    const Case cases[] = {
        {false, "1", "6", "Even", "Strike", "Deal X damage.", false},
        {true, "2", "5-6", "Odd", "Strike+", "Deal 2×X damage.", true},
    };
    for (const Case& c : cases) {
        // Both cards come from the same record; the flag given at set-up decides which half of the
        // fields is used.
        Card& card = Ready(d, c.upgraded);
        EXPECT_EQ(card.currentEnergy, c.upgraded ? 2 : 1);
        EXPECT_EQ(card.energyTxt->text, c.energy);
        ASSERT_EQ(card.slots.size(), 2u);
        EXPECT_EQ(card.slots[0]->slotNumber, 1);
        EXPECT_EQ(card.slots[1]->slotNumber, 2);
        EXPECT_EQ(card.slotLayoutManager->Count(), 2);
        EXPECT_EQ(SlotText(card, 1), c.slot1);
        EXPECT_EQ(SlotText(card, 2), c.slot2);
        EXPECT_EQ(card.titleTxt->text, c.title);
        EXPECT_EQ(card.descTxt->text, c.desc);
        EXPECT_EQ(card.ValidateDiceValue(5, 1), c.acceptsFive);
        EXPECT_TRUE(card.hasEnergy);
        EXPECT_FALSE(card.isMute || card.isCurse || card.hasVampireSeal);
        EXPECT_FALSE(card.fxCursedObj->activeSelf());
        EXPECT_FALSE(card.slots[0]->vampireSeal->activeSelf());
    }
    // One slot unless the record asks for two.
    EXPECT_EQ(Ready(Record()).slots.size(), 1u);
}

TEST_F(CardSetup, SlotTextTable) {
    struct Case {
        Card::SlotRule rule;
        const char* text;
    };
    using T = CardData::DiceType;
    const Case cases[] = {
        {{T::Single, 1, 6, 0, 4}, "4"},
        {{T::Even, 1, 6, 0, 0}, "Even"},
        {{T::Odd, 1, 6, 0, 0}, "Odd"},
        {{T::Ranges, 2, 5, 0, 0}, "2-5"},
        {{T::All, 1, 6, 0, 0}, "Any"},
        {{T::Added, 1, 6, 7, 0}, "7*"},
        {{static_cast<T>(9), 1, 6, 0, 0}, "Unknown"},
    };
    for (const Case& c : cases) {
        auto d = Record();
        d->hasTwoSlots = true;
        // The rule goes to slot 2 while slot 1 keeps the record's own, so the text has to come
        // from the second slot's fields. An unmatched type still gives a text, "Unknown".
        SetRule(*d, 2, false, c.rule);
        EXPECT_EQ(SlotText(Ready(d), 2), c.text);
    }
}

TEST_F(CardSetup, FaceByTypeAndRarity) {
    for (const auto& c : testing_support::kCardFaceCases) {
        auto d = Record();
        d->cardType = c.type;
        d->cardRarity = c.rarity;
        d->hasTwoSlots = true;
        Card& card = Ready(d);
        const std::string i = std::to_string(c.index);
        // One index, worked out from type and rarity together, picks the frame, energy and slot
        // sprites, so their numbered names must stay in step. The type icon is named separately by
        // each case.
        EXPECT_EQ(card.ColorIndex(), c.index);
        EXPECT_EQ(card.cardImage->spriteName, "card_frame_" + i);
        EXPECT_EQ(card.cardEnergyImage->spriteName, "card_energy_" + i);
        EXPECT_EQ(card.cardTypeSpriteRenderer->spriteName, c.icon);
        for (const auto& s : card.slots) EXPECT_EQ(s->spriteRenderer->spriteName, "card_slot_" + i);
        ExpectTint(card, kWhite);
    }
}

TEST_F(CardSetup, EnergySpentGreysAndRestoreGivesItBack) {
    auto d = Record();
    d->energyCount = 2;
    Card& card = Ready(d);
    // No die was placed, yet the play goes through and costs one energy: PerformAction does not
    // check the slots, so its caller has to do that first.
    card.PerformAction();
    EXPECT_EQ(card.energyTxt->text, "1");
    EXPECT_TRUE(card.hasEnergy);
    ExpectTint(card, kWhite);
    card.PerformAction();
    EXPECT_EQ(card.energyTxt->text, "0");
    EXPECT_FALSE(card.hasEnergy);
    // Grey appears when the last energy is spent, not at the first play: 2 to 1 keeps the card
    // white, 1 to 0 turns it grey.
    ExpectTint(card, kGrey);

    card.RestoreEnergy();
    EXPECT_EQ(card.energyTxt->text, "2");
    EXPECT_TRUE(card.hasEnergy);
    ExpectTint(card, kWhite);
}

TEST_F(CardSetup, MarksAndTheirMarkers) {
    auto d = Record();
    d->hasTwoSlots = true;
    Card& card = Ready(d);
    card.MuteCard(true);
    card.CursedCard(true);
    card.SetVampireSeal(true);
    EXPECT_TRUE(card.isMute);
    EXPECT_EQ(card.currentEnergy, 1) << "muting leaves energy alone";
    ExpectTint(card, kGrey);
    EXPECT_TRUE(card.fxCursedObj->activeSelf());
    for (const auto& s : card.slots) EXPECT_TRUE(s->vampireSeal->activeSelf());

    // The card still has its energy, so lifting the mute is enough to turn it white again.
    card.MuteCard(false);
    ExpectTint(card, kWhite);
    card.CursedCard(false);
    EXPECT_FALSE(card.fxCursedObj->activeSelf());

    // A spent, muted, cursed and sealed card comes back whole.
    card.PerformAction();
    // The card is now grey for two reasons, no energy and muted. RestoreEnergy has to undo both,
    // since clearing just one would leave the tint grey.
    card.MuteCard(true);
    card.CursedCard(true);
    ExpectTint(card, kGrey);
    card.RestoreEnergy();
    EXPECT_FALSE(card.isMute || card.isCurse || card.hasVampireSeal);
    EXPECT_TRUE(card.hasEnergy);
    EXPECT_FALSE(card.fxCursedObj->activeSelf());
    for (const auto& s : card.slots) EXPECT_FALSE(s->vampireSeal->activeSelf());
    ExpectTint(card, kWhite);
}

TEST_F(CardSetup, DescriptionPreviewsAFace) {
    Card& card = Ready(Record(), true);
    // The preview puts the face into the text in place of X and does not multiply it out, so an
    // upgraded card shows 2×4 and not 8.
    card.UpdateDesc("4");
    EXPECT_EQ(card.descTxt->text, "Deal 2×4 damage.");
    card.PerformAction();
    // A play ends the preview: x returns to the letter and the description is rebuilt from it, so
    // no old face stays on the card.
    EXPECT_EQ(card.x, "X");
    EXPECT_EQ(card.descTxt->text, "Deal 2×X damage.");
}

TEST_F(CardSetup, SkillFxPlaysAtOnceForHalfASecond) {
    Card& card = Ready(Record());
    auto record = combatant_kit::Record(combatant_kit::Kind::Mute, "MuteIcon");
    // The routine runs up to its first wait inside StartRoutine, which is why the sprite and the
    // effect can be checked before a frame has passed.
    auto handle = card.StartRoutine(card.ApplySkillFx(record));
    EXPECT_EQ(card.fxApplySkill->spriteName, "MuteIcon");
    EXPECT_TRUE(card.fxApplySkill->isAlive());
    // The two checks at 0.4 s and 0.6 s enclose the half second without depending on the exact
    // frame it ends in.
    RunFor(0.4f);
    EXPECT_TRUE(handle.IsRunning());
    RunFor(0.2f);
    EXPECT_FALSE(handle.IsRunning());
}

class CardPlay : public CardSetup {
protected:
    // Curse and seal act on the two leaders, which a card reaches through the managers, so both
    // sides need a manager listing a combatant marked as leader.
    void SetUp() override {
        CardSetup::SetUp();
        leader = &combatant_kit::Make<Player>("Leader");
        leader->isLeader = true;
        enemy = &combatant_kit::Make<Enemy>("Enemy");
        enemy->isLeader = true;
        engine::BuildScope scope;
        GameObject::Create("PlayerManager")
            .AddComponent<PlayerManager>()
            .players.emplace_back(leader);
        GameObject::Create("EnemyManager").AddComponent<EnemyManager>().enemies.emplace_back(enemy);
    }
    // The effect's v is the sum of both faces. Three energy on each side lets a test play the same
    // card repeatedly without restoring it.
    Card& TwoSlotCard(bool upgraded = false) {
        auto d = Record();
        d->cardRef = CardRef::Card1;  // attack v, upgraded 2v
        d->hasTwoSlots = true;
        d->energyCount = d->energyCountUpgraded = 3;
        return Ready(d, upgraded);
    }
    Player* leader = nullptr;
    Enemy* enemy = nullptr;
};

TEST_F(CardPlay, CurseHurtsTheLeaderAndTheSealHealsTheEnemyLeader) {
    // The faces 3 and 4 make a penalty of 7. Block takes the first 2, and the other 5 bring health
    // from 100 to 95.
    leader->healthBar->AddBlock(2);
    // Health starts below full so the heal has room: 80 + 7 = 87.
    enemy->healthBar->currentHealth = 80;
    Card& card = TwoSlotCard();
    Place(card, 1, 3);
    Place(card, 2, 4);
    card.CursedCard(true);
    card.SetVampireSeal(true);
    card.PerformAction();
    EXPECT_EQ(leader->healthBar->block, 0);
    EXPECT_EQ(leader->healthBar->currentHealth, 95);
    EXPECT_EQ(enemy->healthBar->currentHealth, 87);

    // Without marks the dice cost nothing.
    card.RestoreEnergy();
    // The same dice still lie in the slots and sum to 7 again, but RestoreEnergy has cleared both
    // marks, so neither bar moves.
    card.PerformAction();
    EXPECT_EQ(leader->healthBar->currentHealth, 95);
    EXPECT_EQ(enemy->healthBar->currentHealth, 87);
}

TEST_F(CardPlay, PlayCountsAndCallsItsEntry) {
    auto attack = combatant_kit::Record(combatant_kit::Kind::Attack);
    // The effect looks up its skill among these records, and the same one is used below to find
    // the leader's intent.
    CardAction::Instance->skillData = {attack};
    Card& base = TwoSlotCard();
    Card& upgraded = TwoSlotCard(true);
    Place(base, 1, 2);
    Place(base, 2, 5);
    Place(upgraded, 1, 1);
    Place(upgraded, 2, 3);
    base.PerformAction();
    base.PerformAction();
    upgraded.PerformAction();
    RunFrames(1);
    const Skill* intent = leader->GetIntentSkill(attack);
    ASSERT_NE(intent, nullptr);
    // The base card adds 2 + 5 = 7 twice and the upgraded one adds 2 * (1 + 3) = 8, so one intent
    // gathers 22 over three plays.
    EXPECT_EQ(intent->value, 7 + 7 + 2 * 4) << "both faces, base twice, then upgraded";
    EXPECT_EQ(flow->CardPlayedCount, 3);
    // Base and upgraded cards share a cardRef, so the set holds one entry while the play count
    // rises with each play.
    EXPECT_EQ(flow->uniqueCardsPlayed, (std::set<CardRef>{CardRef::Card1}));
    // The dice stay until the caller consumes them.
    EXPECT_TRUE(base.slots[0]->dice);
    EXPECT_TRUE(base.slots[1]->dice);

    // This record's cardRef has no entry on either side; such a play logs a warning naming the
    // side and carries on.
    Ready(Record()).PerformAction();
    Ready(Record(), true).PerformAction();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No base action assigned for cardRef: 100"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No upgraded action assigned for cardRef: 100"),
              1);
}

TEST_F(CardPlay, ResetSlotsConsumesEveryDieLying) {
    // Zeroes the static counter, so the totals below can be given as plain numbers.
    BattleData::Reset();
    Card& card = TwoSlotCard();
    Dice& first = Place(card, 1, 3);
    // The references turn false once their dice are destroyed, which lets the test follow them
    // after the slots have let go.
    engine::Ref<Dice> a(first), b(Place(card, 2, 4));
    // Starting from scale 2 makes the shrink measurable: it runs evenly to zero over a quarter of
    // a second, so at 0.125 s the scale is about 1.
    first.transform().SetLocalScale({2, 2, 2});
    card.ResetSlots();
    EXPECT_EQ(BattleData::diceUsed, 2);
    // The slots are free and the dice locked at once, while the objects live on for the shrink. A
    // new die can be dropped in the meantime, and a shrinking one cannot be dragged away.
    EXPECT_FALSE(card.slots[0]->dice || card.slots[1]->dice);
    EXPECT_FALSE(a->isDraggable || b->isDraggable);
    RunFor(0.125f);
    ASSERT_TRUE(a);
    EXPECT_NEAR(a->transform().localScale().x, 1.0f, 0.1f);
    RunFor(0.15f);
    EXPECT_FALSE(a || b);

    // A half-filled card is consumed the same way.
    engine::Ref<Dice> waiting(Place(card, 2, 6));
    card.ResetSlots();
    EXPECT_EQ(BattleData::diceUsed, 3);
    RunFor(0.3f);
    EXPECT_FALSE(waiting);
    // A reset of an empty card counts nothing, so calling it twice does not inflate the number of
    // dice used.
    card.ResetSlots();
    EXPECT_EQ(BattleData::diceUsed, 3);
}

}  // namespace
