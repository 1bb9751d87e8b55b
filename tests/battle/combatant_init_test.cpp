// Squad members and enemies filling themselves from their records and the save.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "combatant_kit.h"
#include "core/const_keys.h"
#include "core/game_instance.h"
#include "core/save_keys.h"
#include "support/app_fixture.h"
#include "support/content_holder.h"

namespace {

using namespace combatant_kit;
using engine::Vec3;

// A valid squad record. Its id "Rogue" is what the tests build the save keys from, and its two
// cards are the deck used when the save has none.
SquadProfilePtr Squad(int health = 40) {
    auto p = std::make_shared<SquadProfile>();
    p->squadId = "Rogue";
    p->squadSprite = "RogueSprite";
    p->squadAnimator = "RogueAnimator";
    p->health = health;
    p->cardIds = {"Strike", "Guard"};
    return p;
}

// A valid enemy record; only health and level vary, as the tests need nothing else to differ.
EnemyProfilePtr Foe(int health, int level = 1) {
    auto p = std::make_shared<EnemyProfile>();
    p->enemyId = "Slime";
    p->enemySprite = "SlimeSprite";
    p->enemyAnimator = "SlimeAnimator";
    p->health = health;
    p->level = level;
    return p;
}

// Init's error, or "" when it accepted the record.
template <class T>
std::string InitError(T& c, const CharacterData& data) {
    // Only invalid_argument is turned into text; an exception of another type escapes and fails
    // the test.
    try {
        c.Init(data);
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "";
}

class PlayerInit : public testing_support::AppFixture {};
class EnemyInit : public testing_support::AppFixture {};

TEST_F(PlayerInit, HealthComesFromTheSaveWithinTheBar) {
    struct Case {
        // No value means that the key is absent from the save.
        std::optional<int> saved;
        int health;
    };
    // -1 is treated like no saved health and gives the full 40, whereas other values are held
    // between 1 and the maximum: -6 and 0 give 1, 55 gives 40.
    const Case cases[] = {
        {std::nullopt, 40},
        {-1, 40},
        {25, 25},
        {0, 1},  // no member starts a battle fallen: a damaged save
        {40, 40},
        {55, 40},  // a damaged save never shows more than the maximum
        {-6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved ? std::to_string(*c.saved) : "none");
        // The store outlives each pass of the loop, so the key is cleared first; otherwise a case
        // without a saved value could read the previous one.
        store().DeleteKey(SquadHealthKey("Rogue"));
        if (c.saved) store().Save(SquadHealthKey("Rogue"), *c.saved);
        Player& p = Make<Player>("Member");
        p.Init(Squad());
        EXPECT_EQ(p.healthBar->currentHealth, c.health);
        EXPECT_EQ(p.healthBar->maxHealth, 40);
        EXPECT_EQ(p.healthBar->healthText->text, std::to_string(c.health) + "/40");
    }
}

TEST_F(PlayerInit, RecordLooksAndDeck) {
    Player& p = Make<Player>("Member");
    p.Init(Squad());
    EXPECT_EQ(p.avatar->spriteName, "RogueSprite");
    EXPECT_EQ(p.animator->controller, "RogueAnimator");
    EXPECT_EQ(p.cardIds, (std::vector<std::string>{"Strike", "Guard"}));
    EXPECT_EQ(p.squadProfile->squadId, "Rogue");

    // Saved before Init, which reads the deck. The saved list replaces the record's cards and
    // keeps the "_upgraded" suffix in the id.
    store().Save(SquadDeckKey("Rogue"), engine::StringList{"Bash_upgraded", "Strike"});
    Player& saved = Make<Player>("Saved");
    saved.Init(Squad());
    EXPECT_EQ(saved.cardIds, (std::vector<std::string>{"Bash_upgraded", "Strike"}));

    // An empty saved deck counts as none, so the member falls back to the record's two cards.
    store().Save(SquadDeckKey("Rogue"), engine::StringList{});
    Player& empty = Make<Player>("Empty");
    empty.Init(Squad());
    EXPECT_EQ(empty.cardIds, (std::vector<std::string>{"Strike", "Guard"}));

    empty.AddCards("Guard");  // already there
    empty.AddCards("Bash");
    empty.RemoveCards("Strike");
    empty.RemoveCards("Missing");
    // From Strike, Guard: the second Guard is ignored, Bash goes to the end, Strike is taken out,
    // and removing an unknown id changes nothing.
    EXPECT_EQ(empty.cardIds, (std::vector<std::string>{"Guard", "Bash"}));
}

TEST_F(PlayerInit, OnlyASquadProfileWillDo) {
    const std::string message = "Invalid data type for Player. Expected SquadProfile.";
    Player& p = Make<Player>("Member");
    EXPECT_EQ(InitError(p, CharacterData{}), message);
    // The right type holding a null pointer is refused just like the wrong type.
    EXPECT_EQ(InitError(p, CharacterData{SquadProfilePtr{}}), message);
    EXPECT_EQ(InitError(p, CharacterData{Foe(10)}), message);
    // The refused calls left no profile behind.
    EXPECT_EQ(p.squadProfile, nullptr);
}

TEST_F(PlayerInit, GetCardsReadsTheModifierAndTheCatalogue) {
    // A content holder that loads nothing: the test fills its list.
    GameInstance& gi = testing_support::InertContent();
    // Never awoken, so nothing else would clear it.
    struct Unset {
        // Done in a destructor so that the static pointer is also cleared when ASSERT_EQ leaves
        // the test early.
        ~Unset() { GameInstance::Instance = nullptr; }
    } unset;
    for (const char* id : {"Bash", "Strike"}) {
        auto card = std::make_shared<CardData>();
        card->cardId = id;
        gi.CardDataList.push_back(card);
    }
    Player& p = Make<Player>("Member");
    p.Init(Squad());
    // Covers a plain id, an upgraded one, one missing from the catalogue and a duplicate. GetCards
    // keeps the order and the duplicate, strips the suffix for the lookup, and skips "Lost" with a
    // warning, so four ids give three cards.
    p.cardIds = {"Strike", "Bash_upgraded", "Lost", "Strike"};

    std::vector<ResolvedCard> cards = p.GetCards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0].card->cardId, "Strike");
    EXPECT_FALSE(cards[0].upgraded);
    EXPECT_EQ(cards[1].card->cardId, "Bash");
    EXPECT_TRUE(cards[1].upgraded);
    EXPECT_EQ(cards[2].card->cardId, "Strike");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "CardData not found for ID: Lost"), 1);

    // Takes effect without another Init, since GetCards reads the modifier on each call; both
    // plain Strikes now count as upgraded too.
    store().Save(ConstKeys::ALLCARDSUPGRADED, true);
    for (const ResolvedCard& c : p.GetCards()) EXPECT_TRUE(c.upgraded) << c.card->cardId;
}

TEST_F(EnemyInit, HealthWithAndWithoutTheModifier) {
    struct Case {
        int health;
        int plain, increased;
    };
    // The increase is not a flat fifth: 10 gives 12, but 50 gives 61 and 100 gives 121. The 25 to
    // 31 case pins the rounding, and 0 stays 0.
    const Case cases[] = {{10, 10, 12}, {50, 50, 61}, {100, 100, 121}, {25, 25, 31}, {0, 0, 0}};
    for (bool increased : {false, true}) {
        // Must be stored before Init, which works out the health. The plain pass stores false
        // rather than leaving the key out.
        store().Save(ConstKeys::INCREASE_ENEMY_HEALTH, increased);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.health << (increased ? " increased" : ""));
            Enemy& e = Make<Enemy>("Enemy");
            e.Init(Foe(c.health));
            const int expected = increased ? c.increased : c.plain;
            // Current and maximum health are raised together, so an enemy starts with a full bar.
            EXPECT_EQ(e.healthBar->currentHealth, expected);
            EXPECT_EQ(e.healthBar->maxHealth, expected);
        }
    }
}

TEST_F(EnemyInit, SizeByLevel) {
    struct Case {
        int level;
        float scale, intentY;
    };
    // The template's own values (scale 0.8, row at 1.7) stand outside 1 to 10.
    const Case cases[] = {{0, 0.8f, 1.7f},   {1, 0.5f, 2.1f},  {3, 0.5f, 2.1f}, {4, 0.55f, 2.1f},
                          {5, 0.55f, 2.1f},  {6, 0.6f, 2.5f},  {7, 0.6f, 2.5f}, {8, 0.625f, 2.5f},
                          {9, 0.625f, 2.5f}, {10, 0.7f, 3.0f}, {11, 0.8f, 1.7f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level);
        Enemy& e = Make<Enemy>("Enemy");
        // Make leaves the avatar's scale alone, so 0.8 is set here to show that levels 0 and 11 do
        // not touch it; the row's 1.7 comes from Make.
        e.avatar->transform().SetLocalScale({0.8f, 0.8f, 0.8f});
        e.Init(Foe(10, c.level));
        EXPECT_EQ(e.avatar->transform().localScale(), (Vec3{c.scale, c.scale, c.scale}));
        EXPECT_EQ(e.intentLayoutManager->transform().localPosition(), (Vec3{0, c.intentY, 0}));
    }
}

TEST_F(EnemyInit, RecordLooksAndWrongRecords) {
    Enemy& e = Make<Enemy>("Enemy");
    const std::string message = "Invalid data type for Enemy. Expected EnemyProfile.";
    EXPECT_EQ(InitError(e, CharacterData{}), message);
    EXPECT_EQ(InitError(e, CharacterData{EnemyProfilePtr{}}), message);
    EXPECT_EQ(InitError(e, CharacterData{Squad()}), message);
    // The same enemy accepts a valid record after three refusals, so a failed Init does not block
    // a later one.
    EXPECT_EQ(InitError(e, CharacterData{Foe(10, 4)}), "");
    EXPECT_EQ(e.avatar->spriteName, "SlimeSprite");
    EXPECT_EQ(e.animator->controller, "SlimeAnimator");
    EXPECT_EQ(e.enemyProfile->enemyId, "Slime");
}

}  // namespace
