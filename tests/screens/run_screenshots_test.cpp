// Pictures of the rewards screen and a card's upgraded preview for the
// docs, written only when DICESQUAD_SCREENSHOT_DIR names a folder; every run
// still checks that the screens come up as pictured.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/battle_data.h"
#include "engine/sdl/screenshot.h"
#include "run/rewards_manager.h"
#include "run/ui_card.h"
#include "screens/screen_fixture.h"

namespace {

// One picture to take. The part of the file name before the first dot becomes the test's name, so
// it must differ from row to row.
struct Shot {
    const char* file;
    int w, h;
    const char* language;
    enum Kind { Cards, Extras, Preview } kind;
};

class RunScreenshots : public ScreenFixture, public testing::WithParamInterface<Shot> {};

// Opens the screen through the fixture, checks which panels are up, and takes the picture last, so
// a fatal failure leaves none behind.
TEST_P(RunScreenshots, ComeUpAsPictured) {
    const Shot& shot = GetParam();
    Prepare(shot.w, shot.h, shot.language);
    if (shot.kind == Shot::Preview)
        OpenCardPreview();
    else
        OpenRewards(BattleData::BATTLE_BOSS, shot.kind == Shot::Extras);
    // The fixture's openers return quietly when no rewards screen came up; this stops the test
    // before the reference below is taken.
    ASSERT_NE(RewardsManager::Instance, nullptr);
    auto& rewards = *RewardsManager::Instance;
    ASSERT_TRUE(rewards.rewardsCanvas->activeSelf());
    // The preview is a card turned over on the cards page, so it expects the cards panel just as
    // Cards does.
    EXPECT_EQ(rewards.cardsRewards->activeSelf(), shot.kind != Shot::Extras);
    EXPECT_EQ(rewards.otherRewardsObj->activeSelf(), shot.kind == Shot::Extras);
    EXPECT_EQ(rewards.uiCard2->isUpgradedView, shot.kind == Shot::Preview);
    ShotForDocs(shot.file);
}

INSTANTIATE_TEST_SUITE_P(
    Docs, RunScreenshots,
    testing::Values(Shot{"rewards.png", 1280, 720, "en", Shot::Cards},
                    Shot{"rewards_4x3.png", 1024, 768, "en", Shot::Cards},
                    Shot{"rewards_extras.png", 1280, 720, "en", Shot::Extras},
                    Shot{"rewards_extras_4x3.png", 1024, 768, "en", Shot::Extras},
                    Shot{"rewards_de.png", 1280, 720, "de", Shot::Cards},
                    Shot{"card_preview.png", 1280, 720, "en", Shot::Preview},
                    Shot{"card_preview_4x3.png", 1024, 768, "en", Shot::Preview}),
    [](const testing::TestParamInfo<Shot>& info) {
        // GoogleTest takes only letters, digits and underscores in a test name, so
        // "rewards_4x3.png" becomes "rewards_4x3".
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

}  // namespace
