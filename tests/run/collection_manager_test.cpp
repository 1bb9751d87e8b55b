// The collection on the title through the pointer: the three pages and their
// arrows, what the kept lists unlock, one widget per record however often the
// screen opens, and the card grid's scrolling.
#include "run/collection_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "core/const_keys.h"
#include "core/game_instance.h"
#include "core/localization_helper.h"
#include "engine/ui/scroll_rect.h"
#include "engine/world.h"
#include "support/app_fixture.h"
#include "support/object_lookup.h"

namespace {

using testing_support::Centre;
using testing_support::Child;

// Drives the collection the way a player does: it loads the title, clicks the button that opens
// the panel, and presses arrows or turns the wheel at the centre of the objects. Results are read
// from the CollectionManager's own lists, and the store is filled beforehand when something is to
// be unlocked.
class Collection : public testing_support::AppFixture {
protected:
    // The base has to be set up first. The scenes are registered before any test runs, as
    // LoadScene("Title") asks for one by name.
    void SetUp() override {
        AppFixture::SetUp();
        RegisterGameScenes();
    }
    // Looked up on each call and not kept, because loading the title again brings a new manager.
    // The result is dereferenced unchecked, so the title has to be loaded before this is used.
    CollectionManager& Shelf() { return *engine::FindObjectOfType<CollectionManager>(); }
    // Loads the title afresh each time, so a test that wants to reopen the panel within the same
    // scene has to click the button itself.
    void OpenFromTheTitle() {
        LoadScene("Title");
        engine::GameObject* button = engine::World::Instance().Find("CollectionButton");
        ASSERT_NE(button, nullptr);
        Click(Centre(*button));
        RunFrames(2);
        ASSERT_TRUE(Shelf().panel->activeInHierarchy());
    }
    void Press(engine::Button& button) { Click(Centre(button.gameObject())); }
    std::string Title() { return Shelf().titleTxt->text; }
    // Gives 0 for cards, 1 for squads and 2 for enhancers. If no page is active it gives -1, and
    // if several are, the last of them; both also fail the count check.
    int Page() {
        int shown = -1, count = 0;
        engine::GameObject* pages[] = {Shelf().cardsList.Get(), Shelf().squadsList.Get(),
                                       Shelf().enhancerList.Get()};
        for (int i = 0; i < 3; ++i)
            if (pages[i]->activeSelf()) shown = i, ++count;
        EXPECT_EQ(count, 1) << "exactly one page shows";
        return shown;
    }
    // A reference to the game's own list, in the order the card widgets follow. GameInstance has
    // to exist, so a scene must be open.
    const std::vector<CardDataPtr>& Cards() { return GameInstance::Instance->CardDataList; }
};

TEST_F(Collection, TheArrowsStepThroughTheThreePagesBothWays) {
    OpenFromTheTitle();
    EXPECT_EQ(Page(), 0);
    EXPECT_EQ(Title(), "Cards");
    // Left from page 0 wraps to 2. The two presses to the right then go 2, 0, 1, and the last two
    // go 2, 0, so both ends are crossed.
    Press(*Shelf().leftButton);
    EXPECT_EQ(Page(), 2);
    EXPECT_EQ(Title(), LocalizationHelper::GetLocalizedText("enhancer_title"));
    Press(*Shelf().rightButton);
    Press(*Shelf().rightButton);
    EXPECT_EQ(Page(), 1);
    EXPECT_EQ(Title(), "Squads");
    Press(*Shelf().rightButton);
    Press(*Shelf().rightButton);
    EXPECT_EQ(Page(), 0);
}

TEST_F(Collection, AnEmptyStoreShowsEverythingLockedButTheFirstSquad) {
    OpenFromTheTitle();
    ASSERT_EQ(Shelf().cardWidgets.size(), Cards().size());
    for (const auto& widget : Shelf().cardWidgets)
        EXPECT_TRUE(widget->placeholderLocked->activeSelf()) << widget->cardData->cardId;
    ASSERT_EQ(Shelf().squadImages.size(), 3u);
    // The red channel tells the states apart: 1 is a squad shown in its own colours, 0 one blacked
    // out as locked.
    EXPECT_EQ(Shelf().squadImages[0]->color.r, 1);
    EXPECT_EQ(Shelf().squadImages[1]->color.r, 0);
    EXPECT_EQ(Shelf().squadImages[2]->color.r, 0);
    const auto& enhancers = GameInstance::Instance->EnhancerDataList;
    ASSERT_EQ(Shelf().collectionEnhancers.size(), enhancers.size());
    for (const auto& cell : Shelf().collectionEnhancers) {
        // The true includes inactive objects, which is needed because the collection opens on the
        // cards and the enhancer page is still hidden.
        EXPECT_EQ(cell->GetComponentInChildren<engine::UiImage>(true)->spriteName,
                  "enhancer_unknown");
        EXPECT_EQ(cell->GetComponentInChildren<engine::Text>(true)->text, "???");
    }
}

TEST_F(Collection, WhatWasCollectedShowsAndUnknownIdsAreIgnored) {
    // The ids to save are taken from the game's lists, so a scene has to be open before they can
    // be read. OpenFromTheTitle() then loads the title again with the store already filled.
    OpenGameScene("Title");
    const CardDataPtr& first = Cards().front();
    const auto& enhancer = GameInstance::Instance->EnhancerDataList.front();
    // The unknown id stands before the real one, so a loop that stopped at the first miss would
    // leave the real card locked.
    store().Save(ConstKeys::COLLECTION_CARDS, engine::StringList{"no_such_card", first->cardId});
    store().Save(ConstKeys::COLLECTION_ENHANCERS,
                 engine::StringList{enhancer->desc, "no_such_kind"});
    OpenFromTheTitle();
    int unlocked = 0;
    // Goes through all the widgets and not just the first, so a card unlocked by mistake is found
    // as well.
    for (const auto& widget : Shelf().cardWidgets) {
        if (!widget->placeholderLocked->activeSelf()) {
            ++unlocked;
            EXPECT_EQ(widget->cardData->cardId, first->cardId);
        }
    }
    EXPECT_EQ(unlocked, 1);
    // The cells follow the order of EnhancerDataList, so the first cell belongs to the record
    // whose desc was saved. That same desc with "_title" added is the term for its name.
    auto& cell = *Shelf().collectionEnhancers.front();
    EXPECT_EQ(cell.GetComponentInChildren<engine::UiImage>(true)->spriteName,
              enhancer->enhancerIcon);
    EXPECT_EQ(cell.GetComponentInChildren<engine::Text>(true)->text,
              LocalizationHelper::GetLocalizedText(enhancer->desc + "_title"));
}

TEST_F(Collection, EveryOpeningShowsTheListsAsTheyAreWithOneWidgetPerRecord) {
    OpenFromTheTitle();
    // Taken after the first opening, as the number the later openings must not exceed.
    const size_t cards = Shelf().cardWidgets.size();
    engine::GameObject* back = Child(*Shelf().panel, "BackButton");
    ASSERT_NE(back, nullptr);
    Click(Centre(*back));
    EXPECT_FALSE(Shelf().panel->activeInHierarchy());
    // Saved while the panel is closed, so the new card can show up only if opening reads the store
    // again. Widget 3 below belongs to this card because widgets and cards share one order.
    store().Save(ConstKeys::COLLECTION_CARDS, engine::StringList{Cards()[3]->cardId});
    engine::GameObject* button = engine::World::Instance().Find("CollectionButton");
    Click(Centre(*button));
    Click(Centre(*back));
    Click(Centre(*button));
    EXPECT_EQ(Shelf().cardWidgets.size(), cards);
    // Counts the widgets in the world as well as those in the manager's list, so copies the list
    // has lost track of would be noticed too.
    EXPECT_EQ(engine::FindObjectsOfType<UICard>().size(), cards);
    EXPECT_FALSE(Shelf().cardWidgets[3]->placeholderLocked->activeSelf());
    // The arrows were bound once: one press moves one page.
    Press(*Shelf().rightButton);
    // The panel has been opened three times by now. An arrow bound at each opening would move
    // three pages at once and end on page 0 again.
    EXPECT_EQ(Page(), 1);
}

TEST_F(Collection, TheCardGridScrollsByTheWheelAndByItsBar) {
    OpenFromTheTitle();
    auto* scroll = Shelf().cardsList->GetComponentInChildren<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // The steps below mean something only while the cards are taller than the view; with a range
    // of 0 every position would be the same.
    ASSERT_GT(scroll->ScrollRange(), 0);
    const engine::Vec2 overGrid = Centre(scroll->gameObject());
    const float top = scroll->content->anchoredPosition().y;
    Scroll(overGrid, -2);  // toward the player: further down the list
    // The position runs from 0 at the top of the list to 1 at its end, while the content moves up,
    // so its y grows by as much as was scrolled.
    EXPECT_GT(scroll->normalizedPosition(), 0);
    EXPECT_GT(scroll->content->anchoredPosition().y, top);
    EXPECT_EQ(scroll->scrollbar->value(), scroll->normalizedPosition());
    // Far more than the list holds, so the position has to stop at 1 and the content exactly at
    // the range. The same amount the other way stops at 0.
    Scroll(overGrid, -1000);
    EXPECT_EQ(scroll->normalizedPosition(), 1);
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition().y, scroll->ScrollRange());
    Scroll(overGrid, 1000);
    EXPECT_EQ(scroll->normalizedPosition(), 0);
    // The wheel elsewhere moves nothing; the bar does.
    Scroll({5, 5}, -3);
    EXPECT_EQ(scroll->normalizedPosition(), 0);
    // Moving the bar moves the content too: a value of 0.5 puts it at half the range.
    scroll->scrollbar->SetValue(0.5f);
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition().y, 0.5f * scroll->ScrollRange());
    // A page that fits shows no bar.
    Press(*Shelf().leftButton);
    RunFrames(1);
    auto* enhancers = Shelf().enhancerList->GetComponentInChildren<engine::ScrollRect>();
    ASSERT_NE(enhancers, nullptr);
    EXPECT_EQ(enhancers->ScrollRange(), 0);
    EXPECT_FALSE(enhancers->scrollbar->gameObject().activeSelf());
}

}  // namespace
