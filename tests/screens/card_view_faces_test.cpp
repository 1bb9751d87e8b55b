// Every card of the catalogue, plain and upgraded, on the rewards screen of
// the smallest view (4:3) in every shipped language: the screen check's
// rules hold for each card view, whatever its title and description.
#include <gtest/gtest.h>

#include <string>

#include "core/battle_data.h"
#include "core/game_instance.h"
#include "run/rewards_manager.h"
#include "run/ui_card.h"
#include "screens/screen_fixture.h"

namespace {

class CardViewFaces : public ScreenFixture {};

TEST_F(CardViewFaces, EveryCardReadsOnTheRewardsScreen) {
    for (const char* language : {"en", "de"}) {
        Prepare(1024, 768, language);
        OpenRewards(BattleData::BATTLE_NORMAL);
        ASSERT_NE(RewardsManager::Instance, nullptr);
        auto& r = *RewardsManager::Instance;
        const auto cards = GameInstance::Instance->CardDataList;
        ASSERT_FALSE(cards.empty());
        std::string faults;
        // Plain on the left, upgraded in the middle, the next card on the right.
        for (size_t i = 0; i < cards.size(); ++i) {
            r.uiCard1->upgraded = false;
            r.uiCard1->Init(cards[i]);
            r.uiCard2->upgraded = true;
            r.uiCard2->Init(cards[i]);
            r.uiCard3->upgraded = false;
            r.uiCard3->Init(cards[(i + 1) % cards.size()]);
            RunFrames(1);
            faults += Faults(std::string(language) + " " + cards[i]->cardId + ": ");
        }
        EXPECT_TRUE(faults.empty()) << faults;
        TearDown();
        SetUp();
    }
}

}  // namespace
