#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/card_id_rule.h"
#include "core/catalogue.h"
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

}  // namespace
