// The shipped card records against the card effect table: one record per
// entry, texts in both languages, slot rules that can reach every gate of the
// entry, and every card firing its entry from the board.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/card_effect_table.h"
#include "battle/dice_manager.h"
#include "battle/enemy_manager.h"
#include "battle/player_manager.h"
#include "card_kit.h"
#include "combatant_kit.h"
#include "core/catalogue.h"
#include "core/squad_profile.h"
#include "dice_kit.h"
#include "engine/asset_catalogue.h"
#include "engine/localization.h"
#include "engine/log.h"
#include "engine/save_store.h"
#include "engine/time.h"

namespace {

using DiceType = CardData::DiceType;
using CardType = CardData::CardType;
using Rarity = CardData::CardRarity;
using card_effects::Op;
using card_effects::Step;

struct Shipped {
    std::vector<CardDataPtr> cards;  // in file order
    std::vector<SquadProfilePtr> squads;
};

// The card and squad records as the game loads them at start-up.
Shipped LoadShipped() {
    auto& catalogue = engine::AssetCatalogue::Instance();
    const auto previous = catalogue.Root();
    catalogue.SetRoot(DICESQUAD_CONTENT_DIR);
    Catalogue lists;
    for (const char* label : {"card", "squad"}) {
        auto load = catalogue.LoadByLabel(label);
        engine::Time::BeginFrame(1.0f / 60);
        EXPECT_TRUE(load->Succeeded()) << label;
        lists.Store(label, load->Records());
    }
    catalogue.SetRoot(previous);
    return {lists.CardDataList, lists.SquadDataList};
}

std::string RefName(CardRef ref) {
    return std::string(EnumName(ref));
}

const card_effects::Entry& EntryOf(CardRef ref) {
    return card_effects::Table().at(static_cast<size_t>(ref));
}

Card::SlotRule RuleOf(const CardData& d, int slotNumber, bool upgraded) {
    if (slotNumber == 1 && !upgraded)
        return {d.slot1DiceType, d.slot1MinRange, d.slot1MaxRange, d.slot1AddedNumber,
                d.slot1SingleValue};
    if (slotNumber == 1)
        return {d.slot1UpgradedDiceType, d.slot1UpgradedMinRange, d.slot1UpgradedMaxRange,
                d.slot1UpgradedAddedNumber, d.slot1UpgradedSingleValue};
    if (!upgraded)
        return {d.slot2DiceType, d.slot2MinRange, d.slot2MaxRange, d.slot2AddedNumber,
                d.slot2SingleValue};
    return {d.slot2UpgradedDiceType, d.slot2UpgradedMinRange, d.slot2UpgradedMaxRange,
            d.slot2UpgradedAddedNumber, d.slot2UpgradedSingleValue};
}

std::vector<int> Faces(const Card::SlotRule& rule) {
    std::vector<int> out;
    for (int f = 1; f <= 6; ++f)
        if (Card::RuleAccepts(rule, f)) out.push_back(f);
    return out;
}

// The dice sums a play of this side can pass to its effect. An Added card
// fires with the face of the die that completed it, whatever came before.
std::set<int> ReachableSums(const CardData& d, bool upgraded) {
    if (d.slot1DiceType == DiceType::Added) return {1, 2, 3, 4, 5, 6};
    std::set<int> sums;
    const auto first = Faces(RuleOf(d, 1, upgraded));
    if (!d.hasTwoSlots) return {first.begin(), first.end()};
    for (int a : first)
        for (int b : Faces(RuleOf(d, 2, upgraded))) sums.insert(a + b);
    return sums;
}

bool ShowsAFace(const Step& s) {
    return (s.op == Op::AddDice || s.op == Op::RerollLowest) && (s.face.k != 0 || s.face.perV != 0);
}

bool DependsOnV(const Step& s) {
    return !s.gate.always() || s.amount.perV != 0 || s.face.perV != 0;
}

// What the base effect does names the card's type.
CardType TypeOf(const std::vector<Step>& base) {
    bool blocks = false;
    for (const Step& s : base) {
        if (s.op == Op::Attack) return CardType::Attack;
        if (s.op == Op::Block ||
            (s.op == Op::Status && s.kind == SkillData::SkillItem::PersistentBlock))
            blocks = true;
    }
    return blocks ? CardType::Defence : CardType::Skill;
}

// The board around the cards: a leader and an enemy leader with bars and icon
// rows, a dice row, and the effect table's records for every kind.
class ShippedCards : public card_kit::CardFixture {
protected:
    void SetUp() override {
        CardFixture::SetUp();
        engine::BuildScope scope;
        auto& line = engine::GameObject::Create("PlayerManager").AddComponent<PlayerManager>();
        auto& foes = engine::GameObject::Create("EnemyManager").AddComponent<EnemyManager>();
        leader = &combatant_kit::Make<Player>("leader");
        leader->isLeader = true;
        leader->healthBar->Init(500, 500);
        line.players.emplace_back(leader);
        Enemy& enemy = combatant_kit::Make<Enemy>("enemy", {5, 0, 0});
        enemy.isLeader = true;
        enemy.healthBar->Init(500, 500);
        foes.enemies.emplace_back(&enemy);
        dice = &dice_kit::Manager(0.1f);
        for (size_t k = 0; k < EnumNames<SkillData::SkillItem>::Get().size(); ++k)
            CardAction::Instance->skillData.push_back(
                combatant_kit::Record(static_cast<SkillData::SkillItem>(k)));
        RunFrames(1);
    }

    // Faces for the card's slots (one face for an Added card, used for every
    // die): among the ones its rules take, those opening the most gated steps,
    // so the gated parts of the effect run too. Empty when a slot takes none.
    static std::vector<int> FacesFor(const Card& card, const std::vector<Step>& steps) {
        std::vector<std::vector<int>> choices;
        for (int a = 1; a <= 6; ++a) {
            if (!card.ValidateDiceValue(a, 1)) continue;
            if (!card.HasTwoSlots()) choices.push_back({a});
            for (int b = 1; card.HasTwoSlots() && b <= 6; ++b)
                if (card.ValidateDiceValue(b, 2)) choices.push_back({a, b});
        }
        std::vector<int> best;
        int bestOpened = -1;
        for (const auto& faces : choices) {
            const int v = faces[0] + (faces.size() > 1 ? faces[1] : 0);
            int opened = 0;
            for (const Step& s : steps) opened += !s.gate.always() && s.gate.Opens(v);
            if (opened > bestOpened) {
                best = faces;
                bestOpened = opened;
            }
        }
        return best;
    }

    // Drops dice on the card as a release on its slots does, until it plays
    // (an Added card counts each die and consumes it) or clearly never will.
    void Play(Card& card, const std::vector<int>& faces) {
        if (card.IsAddedCard()) {
            for (int i = 0; i < 40 && flow->uniqueCardsPlayed.empty(); ++i) {
                card_kit::Place(card, 1, faces[0]);
                card.AdjustAddedValue(faces[0]);
                card.ResetSlots();
            }
            return;
        }
        for (size_t n = 0; n < faces.size(); ++n)
            card_kit::Place(card, static_cast<int>(n + 1), faces[n]);
        ASSERT_TRUE(card.ValidateBothSlots());
        card.PerformAction();
        card.ResetSlots();
    }

    Player* leader = nullptr;
    DiceManager* dice = nullptr;
};

// One record per entry under a unique id, loading without a complaint, typed
// by its effect, with sane energies and every rarity stocked for the draws.
TEST_F(ShippedCards, OneCleanRecordPerEntry) {
    engine::LogCapture cap;
    const auto shipped = LoadShipped();
    EXPECT_TRUE(cap.Entries().empty());
    ASSERT_EQ(shipped.cards.size(), static_cast<size_t>(kCardRefCount));
    ASSERT_EQ(card_effects::Table().size(), static_cast<size_t>(kCardRefCount));

    std::set<std::string> deckIds;
    for (const auto& s : shipped.squads)
        for (const auto& id : s->cardIds) deckIds.insert(id);

    std::set<CardRef> refs;
    std::set<std::string> ids;
    std::map<Rarity, int> perRarity;
    for (const auto& c : shipped.cards) {
        SCOPED_TRACE(c->name);
        EXPECT_TRUE(refs.insert(c->cardRef).second) << RefName(c->cardRef);
        EXPECT_TRUE(ids.insert(c->cardId).second) << c->cardId;
        EXPECT_EQ(c->name, "card_" + c->cardId);
        EXPECT_EQ(c->cardName, c->cardId);
        EXPECT_EQ(c->cardDescription, c->cardId + "_desc");
        EXPECT_EQ(EntryOf(c->cardRef).ref, c->cardRef);  // the table runs in entry order
        EXPECT_EQ(EnumName(c->cardType), EnumName(TypeOf(EntryOf(c->cardRef).base)));
        if (c->cardRarity == Rarity::Starter) {
            EXPECT_TRUE(deckIds.count(c->cardId));
        }
        ++perRarity[c->cardRarity];
        EXPECT_GE(c->energyCount, 1);
        EXPECT_LE(c->energyCountUpgraded, 3);
        EXPECT_GE(c->energyCountUpgraded, c->energyCount);
    }
    EXPECT_EQ(refs.size(), static_cast<size_t>(kCardRefCount));
    for (const auto& id : deckIds) EXPECT_TRUE(ids.count(id)) << "deck card " << id;
    // The shop takes three Common, one Rare and one Epic card per visit, from
    // those not yet among the spare cards; rewards mostly draw Common.
    EXPECT_GE(perRarity[Rarity::Common], 40);
    EXPECT_GE(perRarity[Rarity::Rare], 20);
    EXPECT_GE(perRarity[Rarity::Epic], 10);
}

// Title, description and upgraded description resolve in every shipped language.
TEST_F(ShippedCards, EveryCardTermHasATextInBothLanguages) {
    const auto shipped = LoadShipped();
    engine::SaveStore* previousStore =
        engine::SaveStore::HasDefault() ? &engine::SaveStore::Default() : nullptr;
    engine::SaveStore::SetDefault(nullptr);
    auto& texts = engine::Localization::Instance();
    texts.Reset();
    engine::LogCapture cap;
    for (const char* code : {"en", "de"}) {
        texts.SetCurrentLanguage(code);
        for (const auto& c : shipped.cards) {
            for (const auto& term :
                 {c->cardId + "_name", c->cardDescription, c->cardDescription + "_upgraded"}) {
                const auto text = texts.Translate(term).value_or("");
                EXPECT_FALSE(text.empty()) << code << ": " << term;
                EXPECT_NE(text, term) << code;
            }
        }
    }
    EXPECT_TRUE(cap.Entries().empty());
    texts.Reset();
    engine::SaveStore::SetDefault(previousStore);
}

// Every slot takes some face, and the sums the slots allow open every gated
// step of the entry; a die the effect shows stays a face, and Added cards,
// which fire with the last face only, carry effects that ignore the dice.
TEST_F(ShippedCards, SlotRulesReachEveryGateOfTheirEntry) {
    const auto shipped = LoadShipped();
    for (const auto& c : shipped.cards) {
        const auto& entry = EntryOf(c->cardRef);
        const bool added = c->slot1DiceType == DiceType::Added;
        if (added) {
            EXPECT_FALSE(c->hasTwoSlots) << c->name;
            EXPECT_GT(c->slot1AddedNumber, 0) << c->name;
            EXPECT_EQ(c->slot1UpgradedDiceType, DiceType::Added) << c->name;
            EXPECT_GT(c->slot1UpgradedAddedNumber, 0) << c->name;
        }
        for (bool upgraded : {false, true}) {
            SCOPED_TRACE(c->name + (upgraded ? " upgraded" : " base"));
            for (int n = 1; n <= (c->hasTwoSlots ? 2 : 1); ++n)
                EXPECT_FALSE(Faces(RuleOf(*c, n, upgraded)).empty()) << "slot " << n;
            const auto sums = ReachableSums(*c, upgraded);
            const auto& steps = upgraded ? entry.upgraded : entry.base;
            for (size_t i = 0; i < steps.size(); ++i) {
                const Step& s = steps[i];
                if (added) {
                    EXPECT_FALSE(DependsOnV(s)) << "step " << i;
                }
                bool opensAtAll = false, opensHere = false;
                for (int v = 1; v <= 12; ++v) opensAtAll = opensAtAll || s.gate.Opens(v);
                for (int v : sums) {
                    if (!s.gate.Opens(v)) continue;
                    opensHere = true;
                    if (ShowsAFace(s)) {
                        EXPECT_GE(s.face.Of(v), 1) << "step " << i << ", v = " << v;
                        EXPECT_LE(s.face.Of(v), 6) << "step " << i << ", v = " << v;
                    }
                }
                EXPECT_TRUE(opensAtAll) << "step " << i << " never runs";
                EXPECT_TRUE(opensHere) << "step " << i << " is out of the slots' reach";
            }
        }
    }
}

// Each side of each card, dropped dice its slots take, plays its own entry of
// the table with no complaint on the way.
TEST_F(ShippedCards, EveryCardFiresItsEntryFromTheBoard) {
    const auto shipped = LoadShipped();
    ASSERT_EQ(shipped.cards.size(), static_cast<size_t>(kCardRefCount));
    for (const auto& c : shipped.cards) {
        for (bool upgraded : {false, true}) {
            SCOPED_TRACE(c->name + (upgraded ? " upgraded" : " base"));
            flow->uniqueCardsPlayed.clear();
            if (dice->GetDice().size() < 3) dice_kit::Fill(*dice, {"2", "4", "5"});
            Card& card = Ready(c, upgraded);
            const auto& entry = EntryOf(c->cardRef);
            const auto faces = FacesFor(card, upgraded ? entry.upgraded : entry.base);
            if (faces.empty()) {
                ADD_FAILURE() << "a slot takes no face";
                continue;
            }
            Play(card, faces);
            RunFrames(2);
            EXPECT_EQ(flow->uniqueCardsPlayed.size(), 1u);
            EXPECT_TRUE(flow->uniqueCardsPlayed.count(c->cardRef));
            EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                                std::string("No ") + (upgraded ? "upgraded" : "base") +
                                    " action assigned for cardRef: " + RefName(c->cardRef)),
                      0);
        }
    }
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 0);
    EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 0);
}

}  // namespace
