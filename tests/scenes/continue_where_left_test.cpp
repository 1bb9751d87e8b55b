// The app closed at any screen of a run and started again: Continue puts the
// player where they were (the same open screen with the same offers) with
// what they had, and a screen with nothing left to do is not reopened.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "battle/game_manager.h"
#include "core/battle_data.h"
#include "core/battle_levels.h"
#include "core/const_keys.h"
#include "core/game_instance.h"
#include "core/level_manager.h"
#include "core/save_keys.h"
#include "engine/random.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/world.h"
#include "run/coins_needed.h"
#include "run/enhancer.h"
#include "run/event_manager.h"
#include "run/map_canvas.h"
#include "run/map_layout.h"
#include "run/map_save_data.h"
#include "run/rewards_manager.h"
#include "run/shop_manager.h"
#include "run/ui_card.h"
#include "scenes/map_kit.h"
#include "scenes/scene_registry.h"
#include "support/app_fixture.h"
#include "support/object_lookup.h"

namespace {

using map_kit::ActiveScene;
using testing_support::Centre;

// A null object counts as not shown, so lookup results and Ref pointers can be passed in
// unchecked.
bool Shown(const engine::GameObject* g) {
    return g && g->activeInHierarchy();
}

// Takes a run to some screen, closes the app and continues. Where() and Had() boil the state down
// to plain strings, so a test compares one before the restart with one after it, and a failure
// prints both in readable form.
class ContinueWhereLeft : public testing_support::AppFixture {
protected:
    // A run whose first layer is all `kind`, the squad on the start node.
    void SaveRunWith(NodeType kind, int coins = 200) {
        // The fresh run goes in first, since the saves below replace some of its values: coins,
        // one member's health and the map. Go("Map") comes last because the scene has to find all
        // of them in the store.
        map_kit::SaveFreshRun(store());
        store().Save(ConstKeys::COINS, coins);
        store().Save(ConstKeys::HAS_TUTORIAL_SHOWN, true);
        // Had() prints this health, so a restart that lost it would show up in the comparison.
        store().Save(SquadHealthKey(GameInstance::Instance->SquadDataList[0]->squadId), 7);
        // The fixed seed gives the same layout in each case, so the path WalkOn() takes does not
        // change from one run of the test to the next.
        engine::Random::Seed(11);
        MapLayout layout = map_rules::GenerateMap();
        // The whole layer gets the kind, so it does not matter which of its nodes WalkOn() finds
        // reachable.
        for (auto& n : layout.layers[1]) n.type = kind;
        store().SaveJson(ConstKeys::MAP_SAVE_DATA, MapSaveData::Of(layout, 0, 0).ToJson());
        Go("Map");
    }
    void Go(const char* scene) {
        LoadScene(scene);
        WaitFor(scene);
    }
    // Gives up quietly after 400 frames. A scene that never came is noticed by the caller, through
    // the ActiveScene() check in WinBattle() or the text from Where().
    void WaitFor(const std::string& scene) {
        // The name alone is not enough: the wait also goes on while the level manager still
        // reports a load under way.
        for (int i = 0; i < 400 && (ActiveScene() != scene || LevelManager::Instance->isLoading);
             ++i)
            RunFrames(1);
        RunFor(1.2f);  // first frames, reopened screens, the cards' reveal
    }
    void Press(engine::GameObject* g) {
        // A failed assertion here returns from Press() alone and the calling steps run on, which
        // is why the big test looks at HasFatalFailure() after playing a case.
        ASSERT_TRUE(Shown(g));
        Click(Centre(*g));
        RunFrames(2);
    }
    void Press(const char* name) { Press(engine::World::Instance().Find(name)); }
    // Clicks the first node of layer 1 that is a valid move from the squad's node. It expects the
    // squad to stand on layer 0, as SaveRunWith() leaves it.
    void WalkOn() {
        MapNode* from = map_kit::Squad()->currentNode.Get();
        // Six indices are tried whatever the layer's size; a null node is passed over.
        for (int i = 0; i < 6; ++i)
            if (MapNode* n = map_kit::Node(1, i);
                n && map_kit::Generator()->IsValidMove(from, n)) {
                Click(map_kit::ScreenOf(*n));
                // The polling loop below ends at once while no load has begun, so the walk gets
                // half a second to reach its node and start one.
                RunFor(0.5f);
                for (int f = 0; f < 400 && LevelManager::Instance->isLoading; ++f) RunFrames(1);
                RunFor(1.2f);
                return;
            }
        FAIL() << "no node to walk to";
    }
    // Declares the victory directly instead of fighting, then waits for the map, where the rewards
    // are shown.
    void WinBattle() {
        ASSERT_EQ(ActiveScene(), "Main");
        GameManager::Instance->GameWon();
        WaitFor("Map");
    }

    // The app closed and started again on the same store, then Continue if offered.
    void CloseAndContinue() {
        // The test process lives on, so static battle state would survive the restart. Reset()
        // drops it, and what the title and the map then show has to come from the reopened store.
        ReopenStore();
        BattleData::Reset();
        Go("Title");
        // Taken once the title is up, so WhooshesSinceContinue() leaves out the sounds of the
        // steps played before.
        whooshes_ = audio.Count(engine::AudioEvent::Kind::Play, "Whoosh");
        engine::GameObject* cont = engine::World::Instance().Find("ContinueButton");
        // With no Continue on offer the player stays on the title, and Where() then gives "Title"
        // without "+Continue".
        if (!Shown(cont)) return;
        Click(Centre(*cont));
        // Waits for whichever scene Continue leads to, without naming it, since a run may resume
        // on the map or in a battle.
        for (int i = 0; i < 600 && (ActiveScene() == "Title" || LevelManager::Instance->isLoading);
             ++i)
            RunFrames(1);
        // The scene is already the active one, so this mainly gives it time to settle. In that
        // time the map may start loading a battle that is still to be won.
        WaitFor(ActiveScene());
        // A map that is not loading is the final place. Otherwise a battle is being resumed or is
        // already up, and the wait is for "Main".
        if (ActiveScene() == "Map" && !LevelManager::Instance->isLoading) return;
        WaitFor("Main");
    }
    int WhooshesSinceContinue() {
        return audio.Count(engine::AudioEvent::Kind::Play, "Whoosh") - whooshes_;
    }

    // The screen the player sees, with what it offers.
    std::string Where() {
        // A bare "Map" means no screen is open over it. Open screens append themselves with their
        // offers, as in "Map+Rest" or "Map+Extras:coins 12,key,", so a screen that reopens with
        // other offers differs as much as one that stays closed.
        std::ostringstream s;
        s << ActiveScene();
        if (ActiveScene() == "Title")
            s << (Shown(engine::World::Instance().Find("ContinueButton")) ? "+Continue" : "");
        // Leaves before the map's own objects are touched: MapCanvas and EventManager are used
        // below without a null check.
        if (ActiveScene() != "Map") return s.str();
        if (RewardsManager* r = RewardsManager::Instance; r && Shown(r->rewardsCanvas.Get())) {
            if (Shown(r->cardsRewards.Get())) {
                s << "+RewardCards:";
                for (const auto& v : {r->uiCard1, r->uiCard2, r->uiCard3})
                    if (v && v->cardData) s << v->cardData->cardId << ",";
            } else {
                s << "+Extras:";
                // The amount is part of the text, so coins rolled anew after the restart would not
                // match.
                if (Shown(r->otherCoin.Get())) s << "coins " << r->coinsAfterBattle << ",";
                if (Shown(r->otherHealth.Get())) s << "health,";
                if (Shown(r->otherKey.Get())) s << "key,";
                if (Shown(r->otherSmith.Get())) s << "smith,";
            }
        }
        if (ShopManager* shop = ShopManager::Instance; shop && shop->IsOpen()) {
            s << "+Shop:";
            // Each place prints something, a card's id or "-", so the position of a sold card
            // counts too. A bought card gives "-" whether it is merely marked selected or already
            // hidden.
            for (const auto& v : {shop->commonCard1UI, shop->commonCard2UI, shop->commonCard3UI,
                                  shop->rareCardUI, shop->epicCardUI})
                s << (v && Shown(&v->gameObject()) && !v->selected && v->cardData
                          ? v->cardData->cardId
                          : "-")
                  << ",";
            for (const auto& e : {shop->enhancer1, shop->enhancer2, shop->enhancer3})
                s << (e && Shown(&e->gameObject()) && e->enhancerData ? e->enhancerData->name
                                                                        : "-")
                  << ",";
            // Only interactable is read here: a button that cannot be pressed, or is missing,
            // prints "sold".
            for (const auto& b : {shop->healthButton, shop->smithButton, shop->keyButton})
                s << (b && b->GetComponent<engine::Button>()->interactable ? "on" : "sold") << ",";
        }
        if (Shown(MapCanvas::Instance->restCanvasObj.Get())) s << "+Rest";
        // The index tells which event was drawn, so an event drawn again at random would normally
        // give another text.
        if (EventManager::Instance->IsOpen()) s << "+Event:" << EventManager::Instance->currentEventIndex;
        return s.str();
    }
    // What the squad holds.
    std::string Had() {
        // Everything but the list of members is read from the store, so what was only held in
        // memory before the restart does not count. Decks and spare cards are printed in stored
        // order, which makes a reordering a difference too.
        std::ostringstream s;
        s << "coins " << store().LoadInt(ConstKeys::COINS, 0) << ", tokens "
          << store().LoadInt(ConstKeys::SMITH_KEY, 0) << ", keys "
          << store().LoadInt(ConstKeys::UNLOCK_KEY, 0) << ", spare";
        for (const auto& c : store().LoadStringList(ConstKeys::INVENTORY)) s << " " << c;
        // Enhancers are compared by number, not by kind.
        s << ", enhancers " << store().LoadEnumList(ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED).size();
        for (const auto& m : GameInstance::Instance->SquadDataList) {
            // The default of -1 keeps a health that was never saved apart from a saved 0.
            s << "; " << m->squadId << " " << store().LoadInt(SquadHealthKey(m->squadId), -1);
            for (const auto& c : store().LoadStringList(SquadDeckKey(m->squadId))) s << " " << c;
        }
        return s.str();
    }
    // The shop's places whose "Sold" mark shows, in the screen's order: a mark
    // is its place's when it sits in it or over it; "?" for a mark of none.
    std::string SoldMarks() {
        // Works in three steps: collects the places, collects the visible marks, then matches them
        // by geometry or parentage.
        ShopManager& shop = *ShopManager::Instance;
        // Places are the direct children of the two rows, Cards before Items. Marks are left out,
        // and so are Enhancer objects, which sit beside the places they are offered in.
        std::vector<engine::GameObject*> places;
        for (const char* row : {"Cards", "Items"})
            for (engine::Transform* t :
                 testing_support::Child(*shop.panel.Get(), row)->transform().children())
                if (t->gameObject().name() != "Sold" && !t->gameObject().GetComponent<Enhancer>())
                    places.push_back(&t->gameObject());
        std::vector<engine::GameObject*> shown;
        // A walk over the whole panel, since a mark may hang at any depth. Its visiting order does
        // not matter: the result follows the order of the places.
        std::vector<engine::GameObject*> stack{shop.panel.Get()};
        while (!stack.empty()) {
            engine::GameObject* g = stack.back();
            stack.pop_back();
            if (g->name() == "Sold" && g->activeInHierarchy()) shown.push_back(g);
            for (engine::Transform* t : g->transform().children()) stack.push_back(&t->gameObject());
        }
        auto within = [](engine::GameObject& mark, engine::GameObject& place) {
            // The climb starts at the mark and goes up to the root. A mark parented elsewhere can
            // still belong to the place if its centre lies within the place's rectangle.
            for (engine::Transform* t = &mark.transform(); t; t = t->parent())
                if (t == &place.transform()) return true;
            return engine::RectTransform::Of(place).GetScreenRect().Contains(Centre(mark));
        };
        std::string out;
        for (engine::GameObject* place : places)
            for (engine::GameObject* mark : shown)
                if (within(*mark, *place)) {
                    out += place->name() + ",";
                    // One mark is enough, so a place is listed once even if two marks cover it.
                    break;
                }
        // Marks that match no place add one "?" each, so a stray mark spoils the comparison
        // instead of going unnoticed.
        for (engine::GameObject* mark : shown)
            if (std::none_of(places.begin(), places.end(),
                             [&](engine::GameObject* p) { return within(*mark, *p); }))
                out += "?,";
        return out;
    }
    // Keeps one case's run from leaking into the next, both in the store and in the static battle
    // state.
    void ClearStore() {
        for (const auto& [key, value] : store().Snapshot()) store().DeleteKey(key);
        BattleData::Reset();
    }

    int whooshes_ = 0;
};

// Each case plays up to one screen, notes Where() and Had(), restarts and compares. What the squad
// holds must be unchanged in each case, even where the run itself cannot be continued.
TEST_F(ContinueWhereLeft, ClosedAtEachScreenOfARunContinueFindsItAsItWas) {
    // The test's own class: its lambdas reach the fixture's steps.
    using Self = std::remove_reference_t<decltype(*this)>;
    struct Case {
        const char* name;
        std::function<void(Self&)> play;
        // Where Continue leads when not back to the same screen.
        const char* expect = nullptr;
    };
    // Takes a pointer to member because no shop exists yet when the table is built; the instance
    // is looked up at the moment of the press.
    auto shopItem = [](Self& t, engine::Ref<engine::GameObject> ShopManager::*item) {
        t.Press((ShopManager::Instance->*item).Get());
    };
    const Case cases[] = {
        {"the title, no run", [](Self& t) { t.Go("Title"); }},
        {"the selection after New Game",
         [](Self& t) {
             // Reaching the selection does not yet make a run to continue, so the expected "Title"
             // carries no "+Continue".
             t.Go("Title");
             t.Press("NewGameButton");
             t.WaitFor("Selection");
         },
         "Title"},
        {"the map", [](Self& t) { t.SaveRunWith(NodeType::Rest); }},
        {"a campfire before the rest",
         [](Self& t) {
             t.SaveRunWith(NodeType::Rest);
             t.WalkOn();
         }},
        {"a campfire after the rest",
         [](Self& t) {
             t.SaveRunWith(NodeType::Rest);
             t.WalkOn();
             t.Press("RestButton");
         }},
        {"a shop before buying",
         [](Self& t) {
             t.SaveRunWith(NodeType::Shop);
             t.WalkOn();
         }},
        {"a shop after buying a key, a heal and a card",
         [&](Self& t) {
             // The default 200 coins have to cover all three purchases.
             t.SaveRunWith(NodeType::Shop);
             t.WalkOn();
             shopItem(t, &ShopManager::keyButton);
             shopItem(t, &ShopManager::healthButton);
             t.Press(&ShopManager::Instance->commonCard2UI->gameObject());
             t.RunFor(1.0f);
         }},
        {"a shop left",
         [](Self& t) {
             t.SaveRunWith(NodeType::Shop);
             t.WalkOn();
             t.Press("CloseButton");
         }},
        {"an event before choosing",
         [](Self& t) {
             t.SaveRunWith(NodeType::Treasure, 0);
             t.WalkOn();
         }},
        {"an event after choosing",
         [](Self& t) {
             t.SaveRunWith(NodeType::Treasure, 0);
             t.WalkOn();
             // The last choice of every shipped event is free and no battle.
             t.Press(&EventManager::Instance->choiceButton3->gameObject());
         }},
        {"a battle",
         [](Self& t) {
             t.SaveRunWith(NodeType::Enemy);
             t.WalkOn();
         }},
        {"the rewards' cards",
         [](Self& t) {
             t.SaveRunWith(NodeType::Enemy);
             t.WalkOn();
             t.WinBattle();
         }},
        {"the rewards after a taken card",
         [](Self& t) {
             t.SaveRunWith(NodeType::Enemy);
             t.WalkOn();
             t.WinBattle();
             t.Press(&RewardsManager::Instance->uiCard1->gameObject());
             t.RunFor(1.2f);
         }},
        {"the rewards after their coins",
         [](Self& t) {
             t.SaveRunWith(NodeType::Enemy);
             t.WalkOn();
             t.WinBattle();
             // Passing over the cards brings up the extras, which is where the coins are taken.
             t.Press("SkipButton");
             t.RunFor(1.2f);
             t.Press(RewardsManager::Instance->otherCoin.Get());
             t.RunFor(0.8f);
         }},
        {"an elite battle's rewards after the key",
         [](Self& t) {
             t.SaveRunWith(NodeType::EliteEnemy);
             t.WalkOn();
             t.WinBattle();
             t.Press("SkipButton");
             t.RunFor(1.2f);
             t.Press(RewardsManager::Instance->otherKey.Get());
         }},
        {"a boss's rewards after the health",
         [](Self& t) {
             t.SaveRunWith(NodeType::Boss);
             t.WalkOn();
             t.WinBattle();
             t.Press("SkipButton");
             t.RunFor(1.2f);
             t.Press(RewardsManager::Instance->otherHealth.Get());
         }},
        {"the run's end",
         [](Self& t) {
             t.SaveRunWith(NodeType::Boss);
             // Runs are counted from zero, so this makes the current map the last one and its
             // boss's defeat the end of the run. With no run left, the title offers no Continue.
             t.store().Save(ConstKeys::CURRENT_RUN, kMapsPerRun - 1);
             t.WalkOn();
             t.WinBattle();
         },
         "Title"},
    };
    OpenGameScene("Title");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearStore();
        c.play(*this);
        if (HasFatalFailure()) return;
        // Both texts must be taken before CloseAndContinue(), which replaces the scene and the
        // store they are read from.
        const std::string where = Where(), had = Had();
        CloseAndContinue();
        if (HasFatalFailure()) return;
        EXPECT_EQ(Where(), c.expect ? c.expect : where);
        EXPECT_EQ(Had(), had);
        // The way back into a battle passes through the map, which must not play its reward sounds
        // on the way.
        if (where == "Main") {
            EXPECT_EQ(WhooshesSinceContinue(), 0) << "the map's rewards played";
        }
    }
}

TEST_F(ContinueWhereLeft, AShopReopenedMarksEachPlaceSoldBeforeTheRestartAndNoOther) {
    OpenGameScene("Title");
    // More than the usual 200 coins, so that after four purchases a dimmed button means sold and
    // not too dear.
    SaveRunWith(NodeType::Shop, 500);
    WalkOn();
    ShopManager* shop = ShopManager::Instance;
    ASSERT_TRUE(shop && shop->IsOpen());
    EXPECT_EQ(SoldMarks(), "");
    Press(&shop->commonCard2UI->gameObject());
    Press(&shop->enhancer3->gameObject());
    Press(shop->smithButton.Get());
    Press(shop->keyButton.Get());
    RunFor(1.5f);  // the card's and the enhancer's flights
    // Listed in the screen's order. HealthButton is absent because the heal is the one service not
    // bought.
    const std::string sold = "Card2,Place3,SmithButton,KeyButton,";
    ASSERT_EQ(SoldMarks(), sold) << "right after the purchases";
    // A sold service stays in its place dimmed, with coins enough to buy it again,
    // and looks so again after the restart; the unsold one beside it is bright.
    auto tints = [&] {
        std::ostringstream s;
        // The lambda holds shop by reference, so after the restart it reads the buttons of the new
        // shop once the pointer has been renewed.
        for (const auto& b : {shop->healthButton, shop->smithButton, shop->keyButton})
            s << engine::CanvasGroup::TintAt(*b).r << ",";
        return s.str();
    };
    std::ostringstream dimmed;
    // Written through a stream like the tints themselves, so both sides round the numbers alike.
    dimmed << 1 << "," << CoinsNeeded::kUnaffordableDim << "," << CoinsNeeded::kUnaffordableDim
           << ",";
    EXPECT_EQ(tints(), dimmed.str()) << "right after the purchases";

    CloseAndContinue();
    // The map scene was loaded anew, so the earlier pointer must not be used again.
    shop = ShopManager::Instance;
    ASSERT_TRUE(shop && shop->IsOpen());
    EXPECT_EQ(SoldMarks(), sold);
    RunFrames(2);
    EXPECT_EQ(tints(), dimmed.str()) << "after the restart";
    // The sold offers are gone from their places, the others still on sale there.
    EXPECT_FALSE(Shown(&shop->commonCard2UI->gameObject()));
    EXPECT_FALSE(Shown(&shop->enhancer3->gameObject()));
    EXPECT_TRUE(Shown(&shop->commonCard1UI->gameObject()));
    EXPECT_TRUE(Shown(&shop->enhancer1->gameObject()));
}

}  // namespace
