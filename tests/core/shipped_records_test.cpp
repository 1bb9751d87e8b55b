#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "battle/enhancer_effect_table.h"
#include "core/card_id_rule.h"
#include "core/catalogue.h"
#include "core/save_keys.h"
#include "engine/asset_catalogue.h"
#include "engine/log.h"
#include "engine/time.h"

namespace {

std::vector<engine::AssetRecord> Load(const std::string& label) {
    auto load = engine::AssetCatalogue::Instance().LoadByLabel(label);
    engine::Time::BeginFrame(1.0f / 60);
    EXPECT_TRUE(load->Succeeded()) << label;
    return load->Records();
}

// The shipped lists as the game holds them (sorted), plus the squads in the
// order the file delivers them.
struct Shipped {
    Catalogue lists;
    std::vector<std::string> squadFileOrder;
};

Shipped LoadShipped() {
    auto& catalogue = engine::AssetCatalogue::Instance();
    const auto previous = catalogue.Root();
    catalogue.SetRoot(DICESQUAD_CONTENT_DIR);
    Shipped out;
    for (const char* label : kCatalogueLabels) {
        const auto records = Load(label);
        out.lists.Store(label, records);
        if (std::string(label) == "squad") {
            for (const auto& r : records) out.squadFileOrder.push_back(r.name);
        }
    }
    out.lists.SortAll();
    catalogue.SetRoot(previous);
    return out;
}

std::set<std::string> GeneratedSprites() {
    std::ifstream in(std::string(DICESQUAD_CONTENT_DIR) + "/tools/asset_gen/manifest.json");
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    std::set<std::string> names;
    if (doc.is_discarded()) return names;
    for (const auto& sprite : doc.value("sprites", nlohmann::json::array())) {
        names.insert(sprite.value("name", ""));
    }
    return names;
}

// The data set in the tree loads cleanly and holds together: every deck entry
// names a card, every enemy skill a skill, squads come in threes.
TEST(ShippedRecords, LoadParseAndResolveWithoutComplaint) {
    auto& catalogue = engine::AssetCatalogue::Instance();
    const auto previous = catalogue.Root();
    catalogue.SetRoot(DICESQUAD_CONTENT_DIR);
    engine::LogCapture cap;

    Catalogue lists;
    for (const char* label : kCatalogueLabels) lists.Store(label, Load(label));
    lists.SortAll();
    const auto& cards = lists.CardDataList;
    const auto& skills = lists.SkillDataList;
    const auto& enhancers = lists.EnhancerDataList;
    const auto& squads = lists.SquadDataList;
    const auto& events = lists.EventDataList;
    const auto& enemies = lists.EnemyDataList;

    EXPECT_FALSE(cards.empty());
    EXPECT_FALSE(skills.empty());
    EXPECT_FALSE(enhancers.empty());
    EXPECT_FALSE(enemies.empty());
    ASSERT_FALSE(squads.empty());
    EXPECT_EQ(squads.size() % 3, 0u);
    for (const auto& s : squads) {
        SCOPED_TRACE(s->squadId);
        EXPECT_FALSE(s->cardIds.empty());
        EXPECT_EQ(ResolveCardEntries(s->cardIds, cards, false).size(), s->cardIds.size());
    }
    ASSERT_FALSE(events.empty());
    for (const auto& e : events) EXPECT_GE(e->choices.size(), 3u) << e->eventTitle;
    for (const auto& e : enemies) {
        EXPECT_GE(e->level, 1) << e->enemyId;
        EXPECT_LE(e->level, 10) << e->enemyId;
    }
    EXPECT_EQ(cap.Entries().size(), 0u);
    catalogue.SetRoot(previous);
}

// The battle looks skills up by kind, so each of the 25 kinds needs its record.
TEST(ShippedRecords, OneSkillRecordPerKindWithAGeneratedIcon) {
    const auto shipped = LoadShipped();
    const auto sprites = GeneratedSprites();
    ASSERT_FALSE(sprites.empty());
    std::map<SkillData::SkillItem, int> perKind;
    for (const auto& skill : shipped.lists.SkillDataList) {
        ++perKind[skill->skillItem];
        EXPECT_TRUE(sprites.count(skill->icon)) << skill->name << ": " << skill->icon;
    }
    for (const auto kindName : EnumNames<SkillData::SkillItem>::Get()) {
        const auto kind = *EnumFromName<SkillData::SkillItem>(kindName);
        EXPECT_EQ(perKind[kind], 1) << kindName;
    }
}

// Enhancer icons show on the enhancer bar, on dice and on the run-end screen.
TEST(ShippedRecords, EveryEnhancerIconIsAGeneratedSprite) {
    const auto shipped = LoadShipped();
    const auto sprites = GeneratedSprites();
    ASSERT_FALSE(sprites.empty());
    ASSERT_FALSE(shipped.lists.EnhancerDataList.empty());
    for (const auto& e : shipped.lists.EnhancerDataList)
        EXPECT_TRUE(sprites.count(e->enhancerIcon)) << e->name << ": " << e->enhancerIcon;
}

// The bar's counter shows n/n exactly when a rule that acts every n-th turn,
// card or swap opens, so the record's counter length is the rule's n; a kind
// that waits for no count shows no counter (one would run on while nothing
// happens); and every kind the records ship acts by its one row of the
// enhancer table.
TEST(ShippedRecords, EveryEnhancerKindHasItsRowAndCountsAsItsRuleActs) {
    const auto shipped = LoadShipped();
    ASSERT_FALSE(shipped.lists.EnhancerDataList.empty());
    for (const auto& e : shipped.lists.EnhancerDataList) {
        SCOPED_TRACE(e->name);
        int rows = 0;
        for (const auto& row : enhancer_effects::Table())
            if (row.kind == e->enhancerItem) ++rows;
        EXPECT_EQ(rows, 1);
        EXPECT_EQ(e->count, enhancer_effects::CounterOf(e->enhancerItem).every);
    }
}

// The events screen shows an event's picture large: each is a generated one.
TEST(ShippedRecords, EveryEventPictureIsAGeneratedSprite) {
    const auto shipped = LoadShipped();
    const auto sprites = GeneratedSprites();
    ASSERT_FALSE(sprites.empty());
    ASSERT_FALSE(shipped.lists.EventDataList.empty());
    for (const auto& e : shipped.lists.EventDataList)
        EXPECT_TRUE(sprites.count(e->eventImage)) << e->name << ": " << e->eventImage;
}

// Squad selection takes sorted elements 3g..3g+2 as group g: the sort must keep
// the file's group-by-group order, and a member's composed save keys (deck,
// health, slot locks) must not land on another member's keys or a fixed key.
TEST(ShippedRecords, SquadGroupsKeepTheirOrderAndOwnTheirSaveKeys) {
    const auto shipped = LoadShipped();
    const auto& squads = shipped.lists.SquadDataList;
    const auto sprites = GeneratedSprites();
    ASSERT_EQ(squads.size(), 9u);  // three groups of three

    std::vector<std::string> sortedOrder;
    for (const auto& s : squads) sortedOrder.push_back(s->name);
    EXPECT_EQ(sortedOrder, shipped.squadFileOrder);

    std::set<std::string> fixedKeys = {ConstKeys::SQUAD_HEALTH,
                                       ConstKeys::CURRENT_BATTLE,
                                       ConstKeys::HEALTH_KEY,
                                       ConstKeys::BATTLE_DATA_LEVEL,
                                       ConstKeys::BATTLE_DATA_CARDS_COLLECTED,
                                       ConstKeys::TIME_KEY,
                                       ConstKeys::COLLECTION_SQUADS,
                                       ConstKeys::RESOLUTION,
                                       ConstKeys::Language};
    for (const auto& info : kSaveKeys) fixedKeys.insert(info.key);
    for (const char* id : StoreAchievements::kAll) fixedKeys.insert(id);

    std::map<std::string, std::string> owner;  // composed key -> squadId
    for (const auto& s : squads) {
        SCOPED_TRACE(s->squadId);
        ASSERT_FALSE(s->squadId.empty());
        EXPECT_GT(s->health, 0);
        // Each member has three deck slots; a longer starting deck has no place.
        EXPECT_GE(s->cardIds.size(), 1u);
        EXPECT_LE(s->cardIds.size(), 3u);
        EXPECT_TRUE(sprites.count(s->squadSprite)) << s->squadSprite;
        EXPECT_FALSE(s->squadAnimator.empty());
        const std::vector<std::string> keys = {
            SquadDeckKey(s->squadId), SquadHealthKey(s->squadId), SquadSlotLockKey(s->squadId, 0),
            SquadSlotLockKey(s->squadId, 1), SquadSlotLockKey(s->squadId, 2)};
        for (const auto& key : keys) {
            EXPECT_FALSE(fixedKeys.count(key)) << key;
            const auto [it, fresh] = owner.emplace(key, s->squadId);
            EXPECT_TRUE(fresh) << key << " also belongs to " << it->second;
        }
    }
}

// Battles draw enemies by level and prefer ones not met yet in the run: normal
// battles take two from levels 1 to 4, elites two from 4 to 7, bosses one from
// 8 to 10, so every level needs a few records, each tougher than the last.
TEST(ShippedRecords, EnemiesCoverEveryLevelAndGrowTougher) {
    const auto shipped = LoadShipped();
    const auto& enemies = shipped.lists.EnemyDataList;
    const auto sprites = GeneratedSprites();
    // Kinds that do nothing when an enemy uses them, or (Stealth) wipe its own
    // side's intents.
    const std::set<SkillData::SkillItem> useless = {
        SkillData::SkillItem::Heal,    SkillData::SkillItem::Summon,  SkillData::SkillItem::Frenzy,
        SkillData::SkillItem::Confuse, SkillData::SkillItem::Disrupt, SkillData::SkillItem::Hex,
        SkillData::SkillItem::Stealth};

    std::map<int, int> perLevel;
    std::map<int, double> healthSum, attackSum;
    std::set<std::string> ids, animators, names;
    for (const auto& e : enemies) {
        SCOPED_TRACE(e->name);
        ++perLevel[e->level];
        healthSum[e->level] += e->health;
        attackSum[e->level] += e->maxAttack;
        EXPECT_TRUE(ids.insert(e->enemyId).second) << "enemyId " << e->enemyId;
        EXPECT_FALSE(e->enemyAnimator.empty());
        EXPECT_TRUE(animators.insert(e->enemyAnimator).second) << e->enemyAnimator;
        EXPECT_TRUE(names.insert(e->name).second);
        EXPECT_TRUE(sprites.count(e->enemySprite)) << e->enemySprite;
        EXPECT_GT(e->health, 0);
        EXPECT_GT(e->minAttack, 0);
        EXPECT_LE(e->minAttack, e->maxAttack);
        EXPECT_GT(e->minBlock, 0);
        EXPECT_LE(e->minBlock, e->maxBlock);
        EXPECT_FALSE(e->skillEntries.empty());
        for (const auto& entry : e->skillEntries) {
            ASSERT_NE(entry.skillData, nullptr);
            EXPECT_FALSE(useless.count(entry.skillData->skillItem)) << entry.skillData->name;
            EXPECT_GE(entry.minSkillValue, 0) << entry.skillData->name;
            EXPECT_LE(entry.minSkillValue, entry.maxSkillValue) << entry.skillData->name;
        }
    }

    const std::map<int, int> needed = {{1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 3},
                                       {6, 3}, {7, 3}, {8, 2}, {9, 2}, {10, 2}};
    for (const auto& [level, count] : needed) EXPECT_GE(perLevel[level], count) << level;
    EXPECT_EQ(perLevel.size(), needed.size());  // nothing outside 1..10
    for (int level = 2; level <= 10; ++level) {
        const auto mean = [&](std::map<int, double>& sum, int l) { return sum[l] / perLevel[l]; };
        EXPECT_GT(mean(healthSum, level), mean(healthSum, level - 1)) << level;
        EXPECT_GT(mean(attackSum, level), mean(attackSum, level - 1)) << level;
    }
}

}  // namespace
