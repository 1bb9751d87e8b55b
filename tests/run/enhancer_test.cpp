// The enhancer widget: its icon and counter, and how the run gains it.
#include "run/enhancer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/const_keys.h"
#include "core/enhancer_data.h"
#include "core/game_instance.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "engine/ui/horizontal_layout_group.h"
#include "run/coins_needed.h"
#include "scenes/enhancer_template.h"
#include "scenes/ui_builder.h"
#include "support/app_fixture.h"
#include "ui/scale_move_to_target.h"

namespace {

using engine::GameObject;
using Item = EnhancerData::EnhancerItem;
using namespace ui_builder;

// Drives a real Enhancer, built from its template under a bare canvas, through Init,
// UpdateCountData and AddToInventory, and checks both what it shows and what reaches the save
// store. SetUp makes the GameInstance and the canvas; each test then builds a record and a widget,
// and reads the counter back as one string. Objects are built inside a BuildScope that has closed
// before the widget is used. The tests that gain an enhancer also run a frame between building the
// widget and Init.
class EnhancerWidget : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::BuildScope scope;
        GameObject::Create("GameInstance").AddComponent<GameInstance>();
        canvas = &MakeCanvas("Canvas").transform();
    }
    // The icon name is derived from desc, so "mark_of_focus" must show the sprite
    // "icon_mark_of_focus". The desc is also the string the collection stores.
    static EnhancerDataPtr Record(Item kind, int count, const std::string& desc) {
        auto d = std::make_shared<EnhancerData>();
        d->enhancerItem = kind;
        d->enhancerIcon = "icon_" + desc;
        d->desc = desc;
        d->count = count;
        return d;
    }
    Enhancer& Make() {
        engine::BuildScope scope;
        return *engine::Instantiate<Enhancer>(enhancer_template::EnhancerTemplate(), canvas);
    }
    // A hidden label may still hold old text, so visibility is checked first and one comparison
    // covers both.
    static std::string Shown(const Enhancer& e) {
        return e.countTxt->gameObject().activeSelf() ? e.countTxt->text : "(hidden)";
    }
    engine::Transform* canvas = nullptr;
};

TEST_F(EnhancerWidget, InitShowsTheIconAndACounterOnlyWhereOneCounts) {
    struct Case {
        int count;
        bool shop;
        const char* shown;
    };
    // A counter needs a count above 0 and a place outside the shop: 10 shows "0/10", but 10 in the
    // shop, 0 and -2 all stay hidden.
    for (const Case c : {Case{10, false, "0/10"}, Case{10, true, "(hidden)"},
                         Case{0, false, "(hidden)"}, Case{-2, false, "(hidden)"}}) {
        SCOPED_TRACE(std::to_string(c.count) + (c.shop ? " shop" : ""));
        Enhancer& e = Make();
        e.Init(Record(Item::MarkofFocus, c.count, "mark_of_focus"), c.shop);
        EXPECT_EQ(e.iconSprite->spriteName, "icon_mark_of_focus");
        EXPECT_EQ(Shown(e), c.shown);
        // Holds for the shop case too: Init acts on its argument and leaves the field as it was.
        EXPECT_FALSE(e.isShop) << "the field is the scene's";
        // Updates never bring back a counter that does not count.
        e.UpdateCountData(3);
        EXPECT_EQ(Shown(e), c.count > 0 && !c.shop ? "3/10" : c.shown);
    }
}

TEST_F(EnhancerWidget, TheCounterShowsTheStepWithinTheCycle) {
    Enhancer& e = Make();
    e.Init(Record(Item::ShardofGrowth, 6, "shard_of_growth"), false);
    // The step runs from 1 to 6 and never shows 0 of a finished cycle: 12 is a full "6/6", and 13
    // starts again at "1/6".
    const std::vector<std::pair<int, std::string>> steps = {{1, "1/6"}, {5, "5/6"},  {6, "6/6"},
                                                            {7, "1/6"}, {12, "6/6"}, {13, "1/6"}};
    for (const auto& [value, shown] : steps) {
        e.UpdateCountData(value);
        EXPECT_EQ(e.countTxt->text, shown) << value;
    }
}

TEST_F(EnhancerWidget, WithoutItsFlightNothingIsGained) {
    Enhancer& e = Make();
    // The frame that follows lets the removal take effect before AddToInventory looks for the
    // component.
    Destroy(e.gameObject().GetComponent<ScaleMoveToTarget>());
    RunFrames(1);
    e.Init(Record(Item::StarChart, 0, "star_chart"), false);
    e.AddToInventory();
    EXPECT_EQ(
        log.Count(engine::LogLevel::Warning, "ScaleMoveToTarget component not found on Enhancer."),
        1);
    // HasKey is stricter than an empty list: a refused gain may not write either key at all.
    EXPECT_FALSE(store().HasKey(ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED));
    EXPECT_FALSE(store().HasKey(ConstKeys::COLLECTION_ENHANCERS));
}

TEST_F(EnhancerWidget, AGainFliesIntoTheRowAndJoinsTheRunAndTheCollection) {
    GameObject* row = nullptr;
    {
        engine::BuildScope scope;
        row = &MakeRect(*canvas, "Row", At({0, 1}, {40, -40}, {600, 100}, {0, 1}));
        row->SetTag(ScaleMoveToTarget::kRowTag);
        row->AddComponent<engine::HorizontalLayoutGroup>();
    }
    // Star Chart is already owned in both lists, so the gain below is a repeat: the run's list
    // grows to two entries while the collection stays at one.
    store().SaveEnumList(ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED,
                         {static_cast<int>(Item::StarChart)});
    store().Save(ConstKeys::COLLECTION_ENHANCERS, engine::StringList{"star_chart"});
    Enhancer& e = Make();
    GameObject* price = nullptr;
    {
        engine::BuildScope scope;
        price = &MakeRect(e.transform(), "Price", At({0.5f, 0}, {0, 0}, {60, 30}));
        price->AddComponent<CoinsNeeded>();
    }
    RunFrames(1);
    e.Init(Record(Item::StarChart, 0, "star_chart"), false);
    e.AddToInventory();
    // Checked before any frame runs, so the price must be hidden by the call itself, not at the
    // end of the flight.
    EXPECT_FALSE(price->activeSelf()) << "the price tag stays behind";
    RunFor(2);
    EXPECT_EQ(e.transform().parent(), &row->transform());
    // The run's list keeps every gain, in order; the collection each desc once.
    EXPECT_EQ(
        store().LoadEnumList(ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED),
        (engine::EnumList{static_cast<int>(Item::StarChart), static_cast<int>(Item::StarChart)}));
    EXPECT_EQ(store().LoadStringList(ConstKeys::COLLECTION_ENHANCERS),
              (engine::StringList{"star_chart"}));

    Enhancer& other = Make();
    RunFrames(1);
    other.Init(Record(Item::ArcSpark, 0, "arc_spark"), false);
    other.AddToInventory();
    // No time has passed since the call, so the collection is saved when the gain starts and does
    // not wait for the flight to land.
    EXPECT_EQ(store().LoadStringList(ConstKeys::COLLECTION_ENHANCERS),
              (engine::StringList{"star_chart", "arc_spark"}));
}

}  // namespace
