// The battle scene with the run's enhancers: the bar as the set-up builds it
// from the saved list, its widgets' counters, and the shipped enhancer
// records the bar shows.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battle/enhancer_manager.h"
#include "battle/flow_manager.h"
#include "battle/health_bar.h"
#include "battle/player.h"
#include "battle/player_manager.h"
#include "core/const_keys.h"
#include "core/enhancer_data.h"
#include "core/game_instance.h"
#include "engine/localization.h"
#include "run/enhancer.h"
#include "support/app_fixture.h"

namespace {

using Item = EnhancerData::EnhancerItem;

class BattleEnhancers : public testing_support::AppFixture {};

// Two size checks at the end carry the one-per-kind claim, while the loop tests the fields and
// texts of one record after another under a trace of its desc. The scene has to be open before the
// list is read, because GameInstance::Instance is dereferenced without a null check.
TEST_F(BattleEnhancers, TheShippedRecordsAreOnePerKindWithTextsAndACounterWhereOneCounts) {
    OpenGameScene("Title");
    const auto& records = GameInstance::Instance->EnhancerDataList;
    std::set<Item> kinds;
    for (const auto& r : records) {
        SCOPED_TRACE(r->desc);
        kinds.insert(r->enhancerItem);
        EXPECT_FALSE(r->enhancerIcon.empty());
        EXPECT_GE(r->count, 0);
        for (const char* language : {"en", "de"}) {
            engine::Localization::Instance().SetCurrentLanguage(language);
            // A record needs two terms, its desc and the same key with "_title" added:
            // "star_chart" asks for "star_chart" and "star_chart_title".
            for (const std::string& term : {r->desc, r->desc + "_title"}) {
                const auto text = engine::Localization::Instance().Translate(term);
                // The result is tested before it is dereferenced, so a missing term fails the
                // expectation just as an empty text does.
                EXPECT_TRUE(text && !text->empty()) << language << " " << term;
            }
        }
    }
    // The loop leaves German as the current language of a shared singleton, so English is put back
    // here.
    engine::Localization::Instance().SetCurrentLanguage("en");
    // Both sizes are needed: if one kind appeared twice in place of another, the list would still
    // have the right length, but the set of kinds would be one short.
    EXPECT_EQ(records.size(), EnumNames<Item>::Get().size());
    EXPECT_EQ(kinds.size(), EnumNames<Item>::Get().size());
    // The counting kinds count to what they wait for.
    for (const auto& [kind, count] : std::vector<std::pair<Item, int>>{{Item::FireflyCharm, 3},
                                                                       {Item::LuckyTrinket, 0},
                                                                       {Item::MarkofFocus, 10},
                                                                       {Item::StoneHand, 20},
                                                                       {Item::WarPaint, 20},
                                                                       {Item::ShardofGrowth, 6}})
        for (const auto& r : records) {
            // Records are looked up by kind, so their order does not matter. A kind with no record
            // would run through here unchecked; the size checks above catch that.
            if (r->enhancerItem == kind) {
                EXPECT_EQ(r->count, count) << r->desc;
            }
        }
}

TEST_F(BattleEnhancers, TheSetUpBuildsTheBarFromTheRunsListAndTheFirstTurnPlaysIt) {
    // Three saved entries with a repeat, and in the reverse of the bar's order, so merging and
    // sorting are both put to the test. They must be in the store before the scene opens, because
    // the set-up reads them.
    store().SaveEnumList(ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED,
                         {static_cast<int>(Item::StarChart), static_cast<int>(Item::MarkofFocus),
                          static_cast<int>(Item::StarChart)});
    store().Save(ConstKeys::HAS_TUTORIAL_SHOWN, true);
    OpenGameScene("Main");
    ASSERT_NE(EnhancerManager::Instance, nullptr);
    const auto& bar = EnhancerManager::Instance->enhancers;
    // An assertion, since bar[0] and bar[1] are indexed right after it.
    ASSERT_EQ(bar.size(), 2u);
    // Catalogue order, by desc: "mark_of_focus" before "star_chart".
    EXPECT_EQ(bar[0]->enhancerData->enhancerItem, Item::MarkofFocus);
    EXPECT_EQ(bar[1]->enhancerData->enhancerItem, Item::StarChart);
    for (const auto& e : bar)
        EXPECT_EQ(e->transform().parent(), &EnhancerManager::Instance->enhancerParent->transform());

    Player* leader = PlayerManager::Instance->GetLeader();
    ASSERT_NE(leader, nullptr);
    // Waits for the first turn's work to end, for at most 600 frames, so a flow that never
    // finishes reaches the expectations instead of hanging the test.
    for (int i = 0; i < 600 && FlowManager::Instance->performingTurns(); ++i) RunFrames(1);
    EXPECT_EQ(leader->healthBar->block, 2) << "one star chart, held twice";
    EXPECT_EQ(bar[0]->countTxt->text, "0/10") << "it counts cards, and none was played";
    EXPECT_FALSE(bar[1]->countTxt->gameObject().activeSelf());
}

}  // namespace
