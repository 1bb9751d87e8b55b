// Tabs over pages: one selected tab and its page, the arrows that step
// through them wrapping at both ends, and the tabs' width and label size.
#include "ui/radio_button_group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "scenes/ui_builder.h"
#include "support/app_fixture.h"
#include "support/object_lookup.h"
#include "ui/navigation_button.h"
#include "ui/radio_button.h"

namespace {

using engine::GameObject;
using testing_support::Centre;

// Builds the tabs, pages and arrows and reads their state back. Build has to come first, since the
// other helpers use the pointers it fills in; the tests then run a frame before they look at the
// selection.
class RadioTabs : public testing_support::AppFixture {
protected:
    // `numbers` gives each tab's page; `pageCount` pages, the arrows below.
    void Build(std::vector<int> numbers, int pageCount, bool listInScene = false) {
        engine::BuildScope scope;
        auto& canvas = ui_builder::MakeCanvas("Canvas");
        auto& row = ui_builder::MakeRect(canvas.transform(), "Tabs", ui_builder::Fill());
        group = &row.AddComponent<RadioButtonGroup>();
        for (size_t i = 0; i < numbers.size(); ++i) {
            // Centres lie 400 apart, at -600, -200 and 200, so neighbours do not overlap even at
            // the selected width of 275.
            float x = -600 + 400 * static_cast<float>(i);
            auto& b =
                ui_builder::MakeButton(row.transform(), "Tab" + std::to_string(i),
                                       ui_builder::At({0.5f, 0.8f}, {x, 0}, {200, 80}), "Tab");
            auto& tab = b.gameObject().AddComponent<RadioButton>();
            tab.buttonNumber = numbers[i];
            tabs.push_back(&tab);
        }
        // The list is filled back to front, so its order differs from the hierarchy and a test can
        // tell which of the two was used. Otherwise it stays empty and the group has to collect
        // the tabs itself.
        if (listInScene)
            for (auto it = tabs.rbegin(); it != tabs.rend(); ++it)
                group->radioButtons.emplace_back(*it);
        for (int i = 0; i < pageCount; ++i)
            group->tutorialPages.emplace_back(
                ui_builder::MakeRect(canvas.transform(), "Page" + std::to_string(i),
                                     ui_builder::At({0.5f, 0.4f}, {0, 0}, {100, 100})));
        for (bool left : {true, false}) {
            auto& b = ui_builder::MakeButton(
                canvas.transform(), left ? "Previous" : "Next",
                ui_builder::At({0.5f, 0.1f}, {left ? -300.0f : 300.0f, 0}, {120, 80}),
                left ? "<" : ">");
            auto& arrow = b.gameObject().AddComponent<NavigationButton>();
            arrow.radioGroup = group;
            arrow.isLeft = left;
            (left ? previous : next) = &b.gameObject();
        }
    }
    // Gives the position in creation order, not the tab's buttonNumber, and -1 when none of the
    // tabs is selected.
    int Selected() const {
        for (size_t i = 0; i < tabs.size(); ++i)
            if (group->selectedButton.Get() == tabs[i]) return static_cast<int>(i);
        return -1;
    }
    // Collects every active page, so comparing with a one-element list proves both that the right
    // page is on and that the others are off.
    std::vector<int> PagesShown() const {
        std::vector<int> shown;
        for (size_t i = 0; i < group->tutorialPages.size(); ++i)
            if (group->tutorialPages[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }
    float Width(int tab) const {
        return tabs[static_cast<size_t>(tab)]->rectTransform->sizeDelta.x;
    }
    int FontSize(int tab) const { return tabs[static_cast<size_t>(tab)]->textComponent->fontSize; }

    RadioButtonGroup* group = nullptr;
    std::vector<RadioButton*> tabs;
    GameObject* previous = nullptr;
    GameObject* next = nullptr;
};

TEST_F(RadioTabs, ArrowsAndTabsSelectOneTabAndShowOnlyItsPageWrappingAtBothEnds) {
    Build({0, 1, 2}, 3);
    RunFrames(1);
    ASSERT_EQ(Selected(), 0);

    // Tab0 to Tab2 must stay consecutive and last: the loop turns them into an index by
    // subtraction, so Tab2 gives 4 - 2 = 2.
    enum Press { Previous, Next, Tab0, Tab1, Tab2 };
    struct Step {
        Press press;
        int selected;
    };
    // Each step starts from the selection the one before it left, beginning at tab 0. The repeated
    // Tab2 must leave the selection as it is.
    const Step steps[] = {
        {Previous, 2},  // before the first: the last
        {Next, 0},      // after the last: the first
        {Next, 1},     {Next, 2}, {Previous, 1}, {Tab0, 0}, {Tab2, 2}, {Tab2, 2}, {Next, 0},
    };
    for (const Step& s : steps) {
        GameObject& target = s.press == Previous ? *previous
                             : s.press == Next
                                 ? *next
                                 : tabs[static_cast<size_t>(s.press - Tab0)]->gameObject();
        Click(Centre(target));
        RunFor(0.2f);  // past the animations
        SCOPED_TRACE(target.name());
        // Later steps build on this selection, so a wrong one ends the test here.
        ASSERT_EQ(Selected(), s.selected);
        EXPECT_EQ(PagesShown(), std::vector<int>{s.selected});
        for (int t = 0; t < 3; ++t) {
            // The selected tab is 275 wide with a size 42 label, the others 200 with 36; the
            // height stays 80 for both.
            const bool on = t == s.selected;
            EXPECT_FLOAT_EQ(Width(t), on ? 275 : 200) << "tab " << t;
            EXPECT_EQ(FontSize(t), on ? 42 : 36) << "tab " << t;
            EXPECT_FLOAT_EQ(tabs[static_cast<size_t>(t)]->rectTransform->sizeDelta.y, 80);
        }
    }
}

TEST_F(RadioTabs, TheWidthAndLabelGrowLinearlyAndAReselectionGrowsFromWhereTheShrinkStood) {
    Build({0, 1}, 2);
    RunFrames(1);
    // Lets the first selection finish growing, so tab 0 shrinks from the full 275.
    RunFor(0.2f);
    group->SelectButton(*tabs[1]);
    RunFor(0.05f);  // halfway through 0.1 s
    // Half of the 75 units between 200 and 275 is 37.5, so both tabs should pass 237.5 now, one
    // shrinking and one growing; the label is then midway between 36 and 42.
    const float shrinking = Width(0);
    EXPECT_NEAR(shrinking, 237.5f, 8);
    EXPECT_NEAR(Width(1), 237.5f, 8);
    EXPECT_NEAR(FontSize(1), 39, 1);

    group->SelectButton(*tabs[0]);
    RunFrames(1);
    // A growth started anew from 200 would be well below the noted width after a single frame.
    EXPECT_GE(Width(0), shrinking) << "it grows again from the width it had reached";
    EXPECT_LT(Width(0), 275);
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(Width(0), 275);
    EXPECT_FLOAT_EQ(Width(1), 200);
}

TEST_F(RadioTabs, ClickingTheSelectedTabChangesNothing) {
    Build({0, 1}, 2);
    RunFrames(1);
    RunFor(0.02f);  // the first tab is growing
    const float growing = Width(0);
    ASSERT_LT(growing, 275);
    group->SelectButton(*tabs[0]);
    // Read with no frame in between, so any change would come from the call itself.
    EXPECT_FLOAT_EQ(Width(0), growing) << "no animation started anew";
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(Width(0), 275);
    EXPECT_EQ(Selected(), 0);
}

TEST_F(RadioTabs, OneTabStaysSelectedWhicheverArrow) {
    Build({0}, 1);
    RunFrames(1);
    // With a single tab, both the step back and the step forward wrap round to the same one.
    for (GameObject* arrow : {previous, next}) {
        Click(Centre(*arrow));
        RunFor(0.2f);
        EXPECT_EQ(Selected(), 0);
        EXPECT_EQ(PagesShown(), std::vector<int>{0});
        EXPECT_FLOAT_EQ(Width(0), 275);
    }
}

TEST_F(RadioTabs, TabsSharingANumberShowOnePageAndPagesNoTabCarriesStayHidden) {
    // Pages 1 and 3 belong to no tab, and two tabs share page 0.
    Build({0, 0, 2}, 4);
    RunFrames(1);
    EXPECT_EQ(PagesShown(), std::vector<int>{0});
    group->SelectButton(*tabs[1]);
    EXPECT_EQ(PagesShown(), std::vector<int>{0});
    // Steps through the tabs, not the page numbers: after the second tab comes the third, whose
    // number is 2, so page 1 is passed over.
    group->SelectNext();
    EXPECT_EQ(PagesShown(), std::vector<int>{2});
}

TEST_F(RadioTabs, AListSetInTheSceneKeepsItsOrderAnEmptyOneTakesTheTabsInHierarchyOrder) {
    Build({0, 1, 2}, 3, /*listInScene=*/true);
    RunFrames(1);
    EXPECT_EQ(Selected(), 2) << "the scene's list starts with the last tab";
    // The list runs tab 2, tab 1, tab 0, so the next one is tab 1.
    group->SelectNext();
    EXPECT_EQ(Selected(), 1);
    // Build never sets this link, so the group or the tab must have made it.
    for (RadioButton* t : tabs) EXPECT_EQ(t->group.Get(), group);
}

}  // namespace
