// The squad's three card rows: building them from the decks, the two
// achievement checks, the leader's row to the centre, and the End Turn reset.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/card.h"
#include "battle/card_manager.h"
#include "battle/dice.h"
#include "battle/slot.h"
#include "combatant_kit.h"
#include "core/battle_data.h"
#include "core/game_instance.h"
#include "core/store_achievements.h"
#include "support/app_fixture.h"
#include "support/content_holder.h"

namespace {

using namespace combatant_kit;
using engine::Vec3;
using Rarity = CardData::CardRarity;

// The three home spots differ from one another and from the centre, so a row's position alone
// tells where it was sent. Row 1 lies straight below the centre and travels 7 units on y; rows 0
// and 2 mirror each other and travel 8 on x and 4 on y.
constexpr Vec3 kHome[3] = {{-8, -4, 0}, {0, -7, 0}, {8, -4, 0}};
constexpr Vec3 kCentre{0, 0, 0};

// A card with its slot row and slot template.
engine::Template CardTemplate() {
    // Neither lambda captures anything, so the template can outlive this call and be run once for
    // each card the manager builds.
    return [](engine::Transform* parent) -> GameObject& {
        auto& root = GameObject::Create("Card", parent);
        auto& card = root.AddComponent<Card>();
        card.slotLayoutManager =
            &GameObject::Create("Slots", &root.transform()).AddComponent<HorizontalLayoutManager>();
        // The card gets a template rather than finished slots, because the number of slots depends
        // on the record it is given later.
        card.slot = [](engine::Transform* p) -> GameObject& {
            auto& s = GameObject::Create("Slot", p);
            s.AddComponent<Slot>();
            return s;
        };
        return root;
    };
}

class CardRows : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        RunFrames(1);
        // A content holder that loads nothing: the cards below are its list.
        content = &testing_support::InertContent();
        // Each rarity appears so that the achievement checks can be told apart, and Parry alone
        // has two slots. The name "Lost", used in some decks below, is deliberately absent here
        // and so matches no record.
        const struct {
            const char* id;
            Rarity rarity;
            bool twoSlots;
        } cards[] = {{"Strike", Rarity::Starter, false},
                     {"Jab", Rarity::Common, false},
                     {"Parry", Rarity::Common, true},
                     {"Flurry", Rarity::Rare, false},
                     {"Nova", Rarity::Epic, false}};
        for (const auto& c : cards) {
            auto data = std::make_shared<CardData>();
            data->cardId = c.id;
            data->cardRarity = c.rarity;
            data->hasTwoSlots = c.twoSlots;
            // Base and upgraded energy differ, so a card's energy shows which side of the record
            // it was built from.
            data->energyCount = 1;
            data->energyCountUpgraded = 2;
            content->CardDataList.push_back(data);
        }
    }
    void TearDown() override {
        GameInstance::Instance = nullptr;  // never awoken, so nothing else clears it
        AppFixture::TearDown();
    }

    // A fresh manager with its rows at home and three members holding the decks.
    void Board(const std::vector<std::vector<std::string>>& decks) {
        // Expects exactly three decks, one per member, since the loop indexes 0 to 2 without a
        // check; a member without cards still needs an empty list.
        engine::BuildScope scope;
        board = &GameObject::Create("Board");
        manager = &board->AddComponent<CardManager>();
        manager->cardObj = CardTemplate();
        for (int i = 0; i < 3; ++i) {
            auto& row = GameObject::Create("Row" + std::to_string(i), &board->transform());
            row.transform().SetLocalPosition(kHome[i]);
            manager->cardLayouts[static_cast<size_t>(i)] =
                &row.AddComponent<HorizontalLayoutManager>();
            Player& p = Make<Player>("Member" + std::to_string(i));
            // Member i owns row i, so the index passed to a move, the deck and the player all
            // refer to the same row.
            p.defaultCardPos = i;
            p.cardIds = decks[static_cast<size_t>(i)];
            squad[i] = &p;
        }
    }
    void Clear() {
        // The rows are children of the board and go with it, while the players stand outside it
        // and are destroyed one by one. Deleting both keys makes the next case start with no
        // stored flag.
        engine::Destroy(board);
        for (Player* p : squad) engine::Destroy(&p->gameObject());
        RunFrames(1);
        store().DeleteKey(StoreAchievements::ACH_CLEAN_SWEEP);
        store().DeleteKey(StoreAchievements::ACH_MASTER_STRATEGIST);
    }
    // Needs Board first, which sets the manager and the three squad pointers.
    void Init() { manager->Init(squad[0], squad[1], squad[2]); }
    Vec3 RowAt(int i) const {
        return manager->cardLayouts[static_cast<size_t>(i)]->transform().localPosition();
    }
    // Folds the id and the upgraded mark into one string, so a list comparison checks order,
    // identity and side together: the deck entry "Parry_upgraded" comes back as "Parry+".
    static std::vector<std::string> Ids(const std::vector<engine::Ref<Card>>& cards) {
        std::vector<std::string> out;
        for (const auto& c : cards) out.push_back(c->cardData->cardId + (c->isUpgraded ? "+" : ""));
        return out;
    }
    static bool Near(Vec3 a, Vec3 b, float eps) {
        return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps && std::abs(a.z - b.z) < eps;
    }

    GameInstance* content = nullptr;
    GameObject* board = nullptr;
    CardManager* manager = nullptr;
    Player* squad[3] = {};
};

TEST_F(CardRows, InitBuildsARowPerMemberAndCentresTheFirstAtOnce) {
    // The first deck has three entries but gives two cards: "Lost" is skipped without leaving a
    // gap, so Parry takes index 1 in the row.
    Board({{"Strike", "Parry_upgraded", "Lost"}, {"Jab"}, {}});
    Init();
    EXPECT_EQ(manager->cardLayouts[0]->Count(), 2);
    EXPECT_EQ(manager->cardLayouts[1]->Count(), 1);
    EXPECT_EQ(manager->cardLayouts[2]->Count(), 0);
    // cardsInPlay runs through the rows in member order, while currentCards holds just the row at
    // the centre.
    EXPECT_EQ(Ids(manager->cardsInPlay), (std::vector<std::string>{"Strike", "Parry+", "Jab"}));
    EXPECT_EQ(Ids(manager->currentCards), (std::vector<std::string>{"Strike", "Parry+"}));
    EXPECT_EQ(Ids(squad[0]->cards), Ids(manager->currentCards));
    EXPECT_EQ(Ids(squad[1]->cards), (std::vector<std::string>{"Jab"}));
    EXPECT_TRUE(squad[2]->cards.empty());
    EXPECT_EQ(manager->cardLayouts[0]->GetObjectAt(1), &manager->cardsInPlay[1]->gameObject());

    // No frame has run since Init, so the first row must be placed directly rather than by a timed
    // move. The home positions have to be recorded before that, or row 0 would remember the centre
    // as its home.
    EXPECT_EQ(RowAt(0), kCentre);
    EXPECT_EQ(RowAt(1), kHome[1]);
    EXPECT_EQ(RowAt(2), kHome[2]);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(manager->originalPositions[static_cast<size_t>(i)], kHome[i]);

    RunFrames(1);  // each card builds its slots at its first frame
    EXPECT_EQ(manager->cardsInPlay[1]->slots.size(), 2u);
    // Parry was built upgraded, so it starts with the upgraded energy of 2 instead of 1.
    EXPECT_EQ(manager->cardsInPlay[1]->currentEnergy, 2);
}

// The clean sweep flag falls when row 0 holds a card that is not Common, a Starter included; the
// other rows do not matter to it. The master strategist flag falls when at least one deck yields
// more than one card. Cards are counted as built, so {"Jab", "Lost"} is one card and leaves the
// flag standing.
TEST_F(CardRows, AchievementFlagsClearedByWhatTheDecksHold) {
    const struct {
        const char* name;
        std::vector<std::vector<std::string>> decks;
        bool cleanSweep, masterStrategist;  // still pending
    } cases[] = {
        {"one card each, row 0 common", {{"Jab"}, {"Nova"}, {"Strike"}}, true, true},
        {"empty decks", {{}, {}, {}}, true, true},
        {"row 0 common, the others anything",
         {{"Jab", "Parry"}, {"Flurry"}, {"Nova"}},
         true,
         false},
        {"a starter in row 0", {{"Strike"}, {}, {}}, false, true},
        {"a rare in row 0", {{"Jab", "Flurry"}, {}, {}}, false, false},
        {"an epic in row 0", {{"Nova"}, {}, {}}, false, true},
        {"two cards in the last deck", {{"Jab"}, {}, {"Jab", "Jab"}}, true, false},
        {"a lost entry yields no card", {{"Jab", "Lost"}, {}, {}}, true, true},
    };
    for (const auto& c : cases) {
        Board(c.decks);
        Init();
        // The fallback of true makes a key that was never written read as pending, so false here
        // means that Init stored it.
        EXPECT_EQ(store().LoadBool(StoreAchievements::ACH_CLEAN_SWEEP, true), c.cleanSweep)
            << c.name;
        EXPECT_EQ(store().LoadBool(StoreAchievements::ACH_MASTER_STRATEGIST, true),
                  c.masterStrategist)
            << c.name;
        Clear();
    }
}

TEST_F(CardRows, TheLeadersRowMovesLinearlyToTheCentreAndTheOthersHome) {
    Board({{"Jab"}, {"Jab"}, {"Jab"}});
    Init();
    // Row 0 is at the centre after Init, so this one call starts two moves: row 1 inwards and row
    // 0 back home.
    manager->MoveCardsToCenter(1);
    RunFor(0.25f);
    // Half the time, half the way, give or take a frame.
    EXPECT_TRUE(Near(RowAt(1), (kHome[1] + kCentre) / 2, 0.5f));  // eased would be 1.75 off
    // Halfway is (-4, -2, 0). Row 0 covers 8 units on x in the time row 1 covers 7 on y, so a
    // frame of error weighs more and the tolerance is wider.
    EXPECT_TRUE(Near(RowAt(0), (kCentre + kHome[0]) / 2, 0.6f));
    EXPECT_EQ(RowAt(2), kHome[2]);  // moves in place
    // This brings the total to 0.55 s, past the half second a move takes. The exact comparisons
    // that follow need the move to end on its target, not merely near it.
    RunFor(0.3f);
    EXPECT_EQ(RowAt(1), kCentre);
    EXPECT_EQ(RowAt(0), kHome[0]);

    // A swap moves two rows; the third stays where it is, even off home.
    manager->cardLayouts[0]->transform().SetLocalPosition({3, 3, 0});
    // The first argument is the row that comes in and the second the one that goes home. Row 0 was
    // put at (3, 3, 0), neither home nor centre, so a move of it would show.
    manager->Swap(2, 1);
    RunFor(0.6f);
    EXPECT_EQ(RowAt(2), kCentre);
    EXPECT_EQ(RowAt(1), kHome[1]);
    EXPECT_EQ(RowAt(0), (Vec3{3, 3, 0}));

    // The duration is read when a move starts, so the new value applies from the next call. After
    // 0.15 s a move of the earlier length would still be under way. Row 0 also starts from (3, 3,
    // 0), the place it was left at.
    manager->timeToMove = 0.1f;
    manager->MoveCardsToCenter(0);
    RunFor(0.15f);
    EXPECT_EQ(RowAt(0), kCentre);
    EXPECT_EQ(RowAt(2), kHome[2]);
}

TEST_F(CardRows, EndTurnSendsEveryRowHomeAndRestoresTheCardsAtOnce) {
    Board({{"Parry", "Jab_upgraded"}, {"Jab"}, {}});
    Init();
    // The slots are built in the first frame, and without it parry.slots[0] further down would
    // index an empty list.
    RunFrames(1);
    Card& parry = *manager->cardsInPlay[0];
    Card& jab = *manager->cardsInPlay[1];
    Card& other = *manager->cardsInPlay[2];
    // Spent, marked, and a die lying in one of two slots.
    jab.currentEnergy = 0;
    jab.hasEnergy = false;
    jab.MuteCard(true);
    other.CursedCard(true);
    Dice* die = nullptr;
    {
        engine::BuildScope scope;
        die = &GameObject::Create("Die").AddComponent<Dice>();
    }
    // The die is put straight into the slot and the second slot stays empty, so Parry cannot have
    // been played: whatever happens to the die comes from the reset.
    parry.slots[0]->dice = die;
    // The counter is static and may already hold dice from earlier tests, so the check compares
    // the difference.
    const int usedBefore = BattleData::diceUsed;

    manager->MoveCardsToCenter(1);
    RunFor(0.2f);  // row 1 still on its way to the centre
    manager->ResetCardsToOriginalPositions();
    // These checks run before another frame, so the cards are restored within the call itself
    // while the rows still need time to travel. Jab was built upgraded and therefore returns to 2
    // energy.
    EXPECT_EQ(jab.currentEnergy, 2);
    EXPECT_TRUE(jab.hasEnergy);
    EXPECT_FALSE(jab.isMute);
    EXPECT_FALSE(other.isCurse);
    EXPECT_FALSE(parry.slots[0]->dice);
    EXPECT_FALSE(die->isDraggable);
    // A die left lying at the end of the turn counts as used, although no card was played with it.
    EXPECT_EQ(BattleData::diceUsed, usedBefore + 1);

    RunFor(0.6f);
    // The reset has to replace the moves already running. If the earlier move of row 1 went on, it
    // would end at the centre instead of at home.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(RowAt(i), kHome[i]) << i;
}

}  // namespace
