// The map screen in the "Map" scene: the coin counter, the run's title and
// colour, the enhancer row, the squad's records and the rest panel.
#include "run/map_canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/const_keys.h"
#include "core/enhancer_data.h"
#include "core/game_instance.h"
#include "core/localization_helper.h"
#include "core/save_keys.h"
#include "core/style.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "run/enhancer.h"
#include "run/map_generator.h"
#include "run/rest_panel.h"
#include "scenes/map_kit.h"
#include "support/app_fixture.h"
#include "support/object_lookup.h"

namespace {

using testing_support::Centre;
using testing_support::Child;

// Opens the real map scene over a prepared store and checks what MapCanvas makes of it: the
// running coin counter, the run's texts and colours, the enhancer row, the squad records and the
// overlay panels. Values a test needs are saved before the scene opens, because the canvas takes
// them up then. After that the tests call the canvas directly or click its buttons, and step
// frames to see the result on screen or in the store.
class MapCanvasTest : public testing_support::AppFixture {
protected:
    void Open() {
        map_kit::SaveFreshRun(store());
        OpenGameScene("Map");
        ASSERT_NE(MapCanvas::Instance, nullptr);
    }
    std::string Coins() const { return MapCanvas::Instance->coinText->text; }
    // The counter's value in each frame until it settles.
    std::vector<int> CountFrames(int frames) {
        // The first entry is the value before any frame, so seen[i] is the number after i frames
        // and the list has frames + 1 entries.
        std::vector<int> seen{std::stoi(Coins())};
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            seen.push_back(std::stoi(Coins()));
        }
        return seen;
    }
};

TEST_F(MapCanvasTest, TheCoinCounterRunsToEachNewValueFromWhereItStands) {
    store().Save(ConstKeys::COINS, 0);
    Open();
    RunFor(0.6f);
    ASSERT_EQ(Coins(), "0");

    MapCanvas::Instance->UpdateCoins(100);
    EXPECT_EQ(Coins(), "0");  // the first value, in the frame of the call
    auto seen = CountFrames(31);
    EXPECT_EQ(seen.back(), 100);
    // Equal neighbours pass, so two frames may show the same number, but none may go back.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    int between = 0;
    // Counts the frames strictly between the two ends. A jump straight to 100 gives 0, while a
    // steady half-second run gives about 29, which leaves room above the limit of 20.
    for (int v : seen) between += v > 0 && v < 100;
    EXPECT_GE(between, 20) << "the counter jumped instead of running";
    // 29/60 s is 0.9667 of a half-second run, so the value stands at 96.67 and shows as 96.
    EXPECT_EQ(seen[29], 96);  // 29 frames of 1/60 s: 0 + 100 x 0.483, rounded down

    // A new target while it runs: from the number shown, down to 50.
    MapCanvas::Instance->coinText->SetText("0");
    MapCanvas::Instance->UpdateCoins(100);
    while (std::stoi(Coins()) < 70) RunFrames(1);
    // The first number at or above 70, taken while the count toward 100 is still under way.
    const int shown = std::stoi(Coins());
    MapCanvas::Instance->UpdateCoins(50);
    // No frame has run since the new target, so the counter must hold the number shown and not
    // restart from 0 or leap to 100.
    EXPECT_EQ(std::stoi(Coins()), shown);
    seen = CountFrames(31);
    // Read from the back the list must not fall, which means that from front to back it never
    // rises.
    EXPECT_TRUE(std::is_sorted(seen.rbegin(), seen.rend()));
    EXPECT_EQ(seen.back(), 50);

    // A text that is no whole number counts from 0.
    MapCanvas::Instance->coinText->SetText("12a");
    // std::stoi would read 12 from this text, so the 0 below shows that the whole text has to be a
    // number.
    MapCanvas::Instance->UpdateCoins(10);
    EXPECT_EQ(Coins(), "0");
    RunFor(0.55f);
    EXPECT_EQ(Coins(), "10");
}

TEST_F(MapCanvasTest, TheSecondRunNamesItselfAndTintsTheMapItsNodesAndLines) {
    // Runs count from 0, so 1 is the second run: its title key is "run2", but its description key
    // and its colour use the index 1.
    store().Save(ConstKeys::CURRENT_RUN, 1);
    Open();
    MapCanvas& canvas = *MapCanvas::Instance;
    EXPECT_EQ(canvas.runTitleTxt->text, LocalizationHelper::GetLocalizedText("run2"));
    EXPECT_EQ(canvas.runDescriptionTxt->text, LocalizationHelper::GetLocalizedText("run_1_title"));
    // Without this the comparison above would also pass if both sides merely gave back the key.
    EXPECT_NE(canvas.runDescriptionTxt->text, "run_1_title");  // a real term
    const engine::Color c = style::kMapRunColors[1];
    EXPECT_EQ(canvas.mapSpriteRenderer->color, c);
    auto sprites = canvas.mapGenerator->GetComponentsInChildren<engine::SpriteRenderer>();
    auto lines = canvas.mapGenerator->GetComponentsInChildren<engine::LineRenderer>();
    // The smallest map of the layer table has two layers of one node and eight of two: 2 + 16 = 18
    // nodes.
    ASSERT_GE(sprites.size(), 18u);
    // In that smallest map each of the 17 nodes after the start needs at least one line leading
    // into it.
    ASSERT_GE(lines.size(), 17u);
    // The lights of the nodes a click walks to keep their own gold.
    for (auto* s : sprites) {
        if (s->gameObject().name() == "Reachable") continue;
        EXPECT_EQ(s->color, c) << s->gameObject().name();
    }
    // Sprites take the run's colour outright, but a line multiplies its own ink by it, channel by
    // channel and alpha included.
    const engine::Color ink = canvas.mapGenerator->GetComponent<MapGenerator>()->lineColor;
    for (auto* l : lines)
        EXPECT_EQ(l->color, (engine::Color{ink.r * c.r, ink.g * c.g, ink.b * c.b, ink.a * c.a}));
}

TEST_F(MapCanvasTest, TheEnhancerRowShowsEachCollectedKindOnceInCatalogueOrder) {
    using Item = EnhancerData::EnhancerItem;
    // The repeat must collapse into one icon. The expected order comes from walking
    // EnhancerDataList, not from the order saved here.
    store().SaveEnumList(
        ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED,
        {static_cast<int>(Item::LuckyTrinket), static_cast<int>(Item::FireflyCharm),
         static_cast<int>(Item::LuckyTrinket)});
    Open();
    std::vector<std::string> expected;
    for (const auto& r : GameInstance::Instance->EnhancerDataList)
        if (r->enhancerItem == Item::LuckyTrinket || r->enhancerItem == Item::FireflyCharm)
            expected.push_back(r->enhancerIcon);
    // Makes sure the catalogue holds exactly one record of each kind, so the comparison below
    // cannot pass on two empty lists.
    ASSERT_EQ(expected.size(), 2u);
    std::vector<std::string> shown;
    for (auto* child : MapCanvas::Instance->enhancerParent->transform().children())
        if (auto* w = child->gameObject().GetComponent<Enhancer>()) {
            shown.push_back(w->iconSprite->spriteName);
            EXPECT_EQ(child->localScale(), engine::Vec3::One());
        }
    EXPECT_EQ(shown, expected);
}

TEST_F(MapCanvasTest, NoEnhancerCollectedLeavesTheRowEmpty) {
    Open();
    EXPECT_TRUE(MapCanvas::Instance->enhancerParent->transform().children().empty());
}

TEST_F(MapCanvasTest, TheSquadRecordsAreTheChosenGroupsThree) {
    store().Save(ConstKeys::CURRENT_SQUAD, 1);
    OpenGameScene("Map");
    // A group is three neighbouring records: group 1 owns the records 3, 4 and 5.
    const auto& members = GameInstance::Instance->SquadDataList;
    ASSERT_EQ(MapCanvas::Instance->squadProfileList.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(MapCanvas::Instance->squadProfileList[i], members[3 + i]);
}

TEST_F(MapCanvasTest, TheRestPanelStatesItsHealingHealsThroughTheButtonAndCloses) {
    Open();
    RunFor(0.6f);
    const auto members = MapCanvas::Instance->squadProfileList;
    ASSERT_EQ(members.size(), 3u);
    const std::string k0 = SquadHealthKey(members[0]->squadId),
                      k1 = SquadHealthKey(members[1]->squadId),
                      k2 = SquadHealthKey(members[2]->squadId);
    // The three members cover three cases: badly hurt, no saved health at all, and one point below
    // the maximum, where a full heal would overshoot.
    store().Save(k0, 5);
    store().DeleteKey(k1);  // never hurt: full
    store().Save(k2, members[2]->health - 1);

    MapCanvas::Instance->ShowRest();
    RunFrames(2);
    engine::GameObject* panel = MapCanvas::Instance->restCanvasObj.Get();
    ASSERT_TRUE(panel->activeInHierarchy());
    auto* rest = panel->GetComponent<RestPanel>();
    EXPECT_EQ(rest->amountText->text,
              LocalizationHelper::GetLocalizedText("map_rest_heal", rest->healPercent));
    // The comparison above would also hold for a term that leaves the percentage out; this demands
    // the number itself in the text.
    EXPECT_NE(rest->amountText->text.find(std::to_string(rest->healPercent)), std::string::npos);

    Click(Centre(*Child(*panel, "RestButton")));
    RunFrames(1);
    EXPECT_FALSE(panel->activeInHierarchy());
    // The default -7 is no valid health, so a missing key cannot pass. With a maximum of 42 the
    // result would be 5 + 13 = 18.
    EXPECT_EQ(store().LoadInt(k0, -7),
              std::min(members[0]->health, 5 + rest->HealFor(members[0]->health)));
    // The key was deleted above, so the rest must write it even for a member that was never hurt.
    EXPECT_EQ(store().LoadInt(k1, -7), members[1]->health);
    EXPECT_EQ(store().LoadInt(k2, -7), members[2]->health);  // never above the maximum
    // 30 % of 42 is 12.6: a rest gives 13.
    EXPECT_EQ(rest->HealFor(42), 13);
}

TEST_F(MapCanvasTest, EachOpenerShowsItsScreenWhichItsButtonCloses) {
    struct Case {
        const char* panel;
        void (MapCanvas::*open)();
        const char* button;
    };
    const Case cases[] = {
        {"ShopCanvas", &MapCanvas::ShowShop, "CloseButton"},
        {"EventCanvas", &MapCanvas::ShowUnknown, "ChoiceButton3"},
        {"InventoryCanvas", &MapCanvas::ShowInventory, "CloseButton"},
        {"RestCanvas", &MapCanvas::ShowRest, "RestButton"},
    };
    Open();
    RunFor(0.6f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        engine::GameObject* panel = Child(MapCanvas::Instance->gameObject(), c.panel);
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->activeInHierarchy());
        // From the second pass on this also proves that the screen before it gave up the overlay
        // state, not just its own visibility.
        EXPECT_FALSE(MapCanvas::Instance->IsOverlayOpen());
        (MapCanvas::Instance->*c.open)();
        RunFrames(1);
        EXPECT_TRUE(panel->activeInHierarchy());
        EXPECT_TRUE(MapCanvas::Instance->IsOverlayOpen());
        Click(Centre(*Child(*panel, c.button)));
        RunFrames(1);
        EXPECT_FALSE(panel->activeInHierarchy());
    }
    // The total over all four openings: the inventory's sound plays once and the other screens do
    // not add to it.
    EXPECT_EQ(audio.Count(engine::AudioEvent::Kind::PlayOneShot, "InventoryOpen"), 1);
}

}  // namespace
