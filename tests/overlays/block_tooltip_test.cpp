// The block badge under a combatant's feet says, under the pointer, what block
// does, how much there is and whose it is; it goes with the block.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/health_bar.h"
#include "battle/player.h"
#include "battle/player_manager.h"
#include "engine/html_color.h"
#include "screens/screen_fixture.h"
#include "screens/tooltip_views.h"
#include "ui/tooltip_manager.h"

namespace {

// Checks that hovering a combatant's block badge fills the shared tooltip with the right words,
// and that losing the block closes it. Each test first prepares a window size and language, then
// lets a tooltip_views helper bring up the hover, and last reads title, text and visibility
// straight from TooltipManager::Instance.
class BlockTooltip : public ScreenFixture {
protected:
    bool Shown() const { return TooltipManager::Instance->gameObject().activeSelf(); }
    std::string Title() const { return TooltipManager::Instance->tooltipTitle->text; }
    std::string Text() const { return TooltipManager::Instance->tooltipDesc->text; }
};

TEST_F(BlockTooltip, SaysWhoseBlockItIsAndHowMuch) {
    struct Case {
        const char* who;
        // A function rather than a reference, because the table is built before OpenBattle runs;
        // each combatant is looked up only once its battle is open.
        std::function<Character&()> combatant;
        const char* names;
    };
    const Case cases[] = {
        {"squad member", []() -> Character& { return *PlayerManager::Instance->GetLeader(); },
         "this squad member"},
        {"enemy", []() -> Character& { return tooltip_views::Leader(); }, "this enemy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        Prepare(1280, 720, "en");
        OpenBattle();
        tooltip_views::OverBlockOf(*this, c.combatant());
        // A fatal assertion inside a helper returns only from that helper, so the test has to stop
        // itself here.
        if (HasFatalFailure()) return;
        EXPECT_EQ(Title(), "Block");
        EXPECT_EQ(engine::ToHtmlStringRGB(TooltipManager::Instance->tooltipPanel->color), "4AA6E8");
        EXPECT_NE(Text().find(c.names), std::string::npos) << Text();
        EXPECT_NE(Text().find("next 7 damage"), std::string::npos) << Text();
    }
}

TEST_F(BlockTooltip, GoesWhenTheBlockIsGone) {
    Prepare(1280, 720, "de");
    tooltip_views::OverBlock(*this);
    if (HasFatalFailure()) return;
    EXPECT_NE(Text().find("Truppmitglieds"), std::string::npos) << Text();
    // Nothing moves the pointer here, so the hiding asserted below has to come from the block's
    // removal.
    PlayerManager::Instance->GetLeader()->RemoveBlock();
    Run(0.1f);
    EXPECT_FALSE(Shown());
}

}  // namespace
