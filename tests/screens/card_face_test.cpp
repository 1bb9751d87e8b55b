// Every card of the catalogue, plain and upgraded, laid out on the board of
// the smallest view (4:3) in every shipped language: the screen check's rules
// hold for each face, whatever its title and description.
#include <gtest/gtest.h>

#include <string>

#include "battle/card.h"
#include "battle/card_manager.h"
#include "core/game_instance.h"
#include "screens/screen_fixture.h"

namespace {

class CardFaces : public ScreenFixture {};

TEST_F(CardFaces, EveryCardReadsOnTheSmallestBoard) {
    for (const char* language : {"en", "de"}) {
        Prepare(1024, 768, language);
        OpenBattle();
        ASSERT_NE(CardManager::Instance, nullptr);
        HorizontalLayoutManager& row = *CardManager::Instance->cardLayouts[0];
        const auto cards = GameInstance::Instance->CardDataList;
        ASSERT_FALSE(cards.empty());
        std::string faults;
        // Side by side, as the leader's row shows them: plain left, upgraded right.
        for (const CardDataPtr& data : cards) {
            row.RemoveAllChildren(false);
            for (bool upgraded : {false, true}) {
                Card* card = row.AddObject(CardManager::Instance->cardObj).GetComponent<Card>();
                card->cardData = data;
                card->isUpgraded = upgraded;
            }
            RunFrames(1);
            faults += Faults(std::string(language) + " " + data->cardId + ": ");
        }
        EXPECT_TRUE(faults.empty()) << faults;
    }
}

}  // namespace
