// Every screen of the game at a wide and a 4:3 window, in every shipped
// language, measured with the real fonts: each visible text fits its box, is
// at least 12 px tall and lies clear of other texts and icons.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "battle/game_manager.h"
#include "battle/ingame_canvas.h"
#include "core/battle_data.h"
#include "core/const_keys.h"
#include "core/enhancer_data.h"
#include "core/game_instance.h"
#include "core/level_manager.h"
#include "engine/localization.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "run/collection_manager.h"
#include "run/map_canvas.h"
#include "run/settings_menu.h"
#include "run/title_manager.h"
#include "scenes/content_error_scene.h"
#include "screens/screen_fixture.h"
#include "screens/screen_inspector.h"
#include "support/inventory_kit.h"
#include "ui/radio_button_group.h"

namespace {

struct ScreenRow {
    const char* name;
    // A text the player must see once it is open (an object path, or the
    // start of one), so a screen hidden under another fails.
    const char* shows;
    std::function<void(ScreenFixture&)> open;
};

// One row per screen: its name, a text it shows and how to bring it up from a
// fresh headless app. To add a screen, add a row here; it is then checked at
// every size and in every language.
const ScreenRow kScreens[] = {
    {"Title", "TitleCanvas/TitleName",
     [](ScreenFixture& f) {
         f.Open("Title");
         for (int i = 0; i < 300 && GameInstance::Instance->loadingScreen->activeInHierarchy(); ++i)
             f.Run(1 / 60.0f);
     }},
    // A run under way: Continue, and New Game asks first.
    {"TitleRunUnderWay", "TitleCanvas/Buttons/ContinueButton/Caption",
     [](ScreenFixture& f) {
         f.Store().Save(ConstKeys::RUN_STARTED, true);
         f.Open("Title");
     }},
    {"Settings", "TitleCanvas/SettingsMenu/Panel/Window/LanguageRow/LanguageDropdown/Label",
     [](ScreenFixture& f) {
         f.Open("Title");
         engine::FindObjectOfType<SettingsMenu>()->Open();
         f.Run(0.1f);
     }},
    // The collection's three pages: the card grid, the squads, the enhancers.
    // Every card collected: a locked card is veiled on purpose.
    {"CollectionCards", "TitleCanvas/CollectionMenu/Panel/Window/CardsList/Viewport/Content/Card0",
     [](ScreenFixture& f) {
         f.Open("Title");
         engine::StringList all;
         for (const auto& card : GameInstance::Instance->CardDataList) all.push_back(card->cardId);
         f.Store().Save(ConstKeys::COLLECTION_CARDS, all);
         engine::FindObjectOfType<CollectionManager>()->Open();
         f.Run(0.1f);
     }},
    {"CollectionSquads", "TitleCanvas/CollectionMenu/Panel/Window/SquadsList/Name0",
     [](ScreenFixture& f) {
         f.Open("Title");
         auto* shelf = engine::FindObjectOfType<CollectionManager>();
         shelf->Open();
         shelf->rightButton->onClick.Invoke();
         f.Run(0.1f);
     }},
    {"CollectionEnhancers",
     "TitleCanvas/CollectionMenu/Panel/Window/EnhancerList/Viewport/Content/Enhancer0/Title",
     [](ScreenFixture& f) {
         f.Open("Title");
         auto* shelf = engine::FindObjectOfType<CollectionManager>();
         shelf->Open();
         shelf->leftButton->onClick.Invoke();
         f.Run(0.1f);
     }},
    {"NewGameDialog", "DialogBox/Panel/Window/Message",
     [](ScreenFixture& f) {
         f.Store().Save(ConstKeys::RUN_STARTED, true);
         f.Open("Title");
         engine::FindObjectOfType<TitleManager>()->NewGameDialog();
         f.Run(0.5f);
     }},
    // Broken content: the error screen with a list longer than it shows.
    {"ContentError", "ContentErrorCanvas",
     [](ScreenFixture& f) {
         std::vector<ContentFinding> findings;
         for (int i = 0; i < 14; ++i)
             findings.push_back({"enemies.json", "enemy_" + std::to_string(i),
                                 "skillEntries[0].skillData",
                                 "names no skill record \"Fireball\""});
         scenes::SetContentFindings(std::move(findings));
         f.OpenBare(scenes::kContentErrorScene);
     }},
    // Saves that cannot be written: the notice over the title.
    {"SaveNotice", "SaveNotice/",
     [](ScreenFixture& f) {
         f.UseUnwritableStore();
         f.Open("Title");
         f.Run(0.1f);
     }},
    // The first start: one level open; the icons have flipped and the mark is set.
    {"Selection", "SelectionCanvas/SquadName",
     [](ScreenFixture& f) {
         f.Open("Selection");
         f.Run(0.6f);
     }},
    // Two levels open: the second marked, its perk shown, the third still locked.
    {"SelectionTwoLevels", "SelectionCanvas/DifficultyIcons/DifficultyIcon1/Caption",
     [](ScreenFixture& f) {
         engine::BoolTable3x3 open{};
         open[0][0] = open[0][1] = true;
         f.Store().Save(ConstKeys::DIFFICULTY_KEY, open);
         f.Open("Selection");
         f.Run(0.6f);
     }},
    // A squad with nothing open: three padlocks and how to unlock the squad.
    {"SelectionLockedSquad", "SelectionCanvas/InfoText",
     [](ScreenFixture& f) {
         f.Open("Selection");
         engine::World::Instance()
             .Find("RightButton")
             ->GetComponent<engine::Button>()
             ->onClick.Invoke();
         f.Run(0.6f);
     }},
    {"Map", "MapCanvas/TopBar/RunDescription", [](ScreenFixture& f) { f.Open("Map"); }},
    // The rest panel over the map, as a Rest node opens it.
    {"MapRest", "MapCanvas/RestCanvas/Window/AmountText",
     [](ScreenFixture& f) {
         f.Open("Map");
         MapCanvas::Instance->ShowRest();
         f.Run(0.1f);
     }},
    // The frames the shop, an event, the rewards and the inventory open in.
    {"Shop", "MapCanvas/ShopCanvas/Title",
     [](ScreenFixture& f) {
         f.Open("Map");
         MapCanvas::Instance->ShowShop();
         f.Run(0.1f);
     }},
    {"MapEvent", "MapCanvas/EventCanvas/Window/Title",
     [](ScreenFixture& f) {
         f.Open("Map");
         MapCanvas::Instance->ShowUnknown();
         f.Run(0.1f);
     }},
    // The inventory with cards in the decks and the spare area, and items held.
    {"MapInventory", "MapCanvas/InventoryCanvas/Title",
     [](ScreenFixture& f) {
         inventory_kit::SaveMidRun(f.Store());
         f.Open("Map");
         MapCanvas::Instance->ShowInventory();
         f.Run(0.1f);
     }},
    // The rewards after a boss battle: the three cards, then every extra.
    {"RewardsCards", "MapCanvas/RewardsCanvas/ChooseRewardText",
     [](ScreenFixture& f) { f.OpenRewards(BattleData::BATTLE_BOSS); }},
    {"RewardsExtras", "MapCanvas/RewardsCanvas/OtherRewards/Row/OtherSmith/Caption",
     [](ScreenFixture& f) { f.OpenRewards(BattleData::BATTLE_BOSS, true); }},
    {"Loading", "LevelManager/LoadingScreen/Caption",
     [](ScreenFixture& f) {
         f.Open("Title");
         LevelManager::Instance->LoadScene("Selection", "CrossFade", 0);
         for (int i = 0; i < 300 && !LevelManager::Instance->loadingScreen->activeInHierarchy();
              ++i)
             f.Run(1 / 60.0f);
         ASSERT_TRUE(LevelManager::Instance->loadingScreen->activeInHierarchy());
     }},
    {"Battle", "CardManager/CardRows/CardRow0/Card[0]/Title",
     [](ScreenFixture& f) { f.OpenBattle(); }},
    // Every enhancer kind in the bar, their counters counting, at rest after the turn start.
    {"BattleEnhancers", "MainCanvas/EnhancerBar/",
     [](ScreenFixture& f) {
         engine::EnumList all;
         for (size_t k = 0; k < EnumNames<EnhancerData::EnhancerItem>::Get().size(); ++k)
             all.push_back(static_cast<int>(k));
         f.Store().SaveEnumList(ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED, all);
         f.OpenBattle();
         f.Run(12);
     }},
    // The first battle's tutorial on each of its pages, and the same pages
    // as the title's help opens them.
    {"BattleTutorial", "MainCanvas/TutorialCanvas/Window/Pages/Page0/Row0/Text",
     [](ScreenFixture& f) { f.OpenBattle(true); }},
    {"BattleTutorialMap", "MainCanvas/TutorialCanvas/Window/Pages/Page1/Row4/Text",
     [](ScreenFixture& f) {
         f.OpenBattle(true);
         engine::FindObjectOfType<RadioButtonGroup>()->SelectNext();
         f.Run(0.3f);
     }},
    {"TitleHelpInventory", "TitleCanvas/HelpPages/Window/Pages/Page2/Row3/Text",
     [](ScreenFixture& f) {
         f.Open("Title");
         engine::World::Instance()
             .Find("HelpButton")
             ->GetComponent<engine::Button>()
             ->onClick.Invoke();
         f.Run(0.1f);  // its first frame selects the first tab
         engine::FindObjectOfType<RadioButtonGroup>()->SelectPrevious();
         f.Run(0.3f);
     }},
    // The same inventory over the battle, read-only.
    {"BattleInventory", "MainCanvas/InventoryCanvas/Title",
     [](ScreenFixture& f) {
         inventory_kit::SaveMidRun(f.Store());
         f.OpenBattle();
         engine::FindObjectOfType<IngameCanvas>()->InventoryButton();
         f.Run(0.1f);
     }},
    {"GameOver", "MainCanvas/GameoverScreen/Window/Title",
     [](ScreenFixture& f) {
         f.SeedRunTotals();
         f.OpenBattle();
         GameManager::Instance->Gameover();
         f.Run(0.5f);
     }},
    {"RunEnd", "MainCanvas/RunFinishedCanvas/Window/StatsBox/StatsText",
     [](ScreenFixture& f) {
         f.SeedRunTotals();
         f.Store().Save(ConstKeys::CURRENT_RUN, 2);
         using Item = EnhancerData::EnhancerItem;
         f.Store().SaveEnumList(
             ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED,
             {static_cast<int>(Item::FireflyCharm), static_cast<int>(Item::ThornedRose),
              static_cast<int>(Item::LuckyTrinket)});
         BattleData::currentBattle = BattleData::BATTLE_BOSS;
         f.OpenBattle();
         GameManager::Instance->GameWon();
         f.Run(0.5f);
     }},
};

struct WindowSize {
    int w, h;
};
void PrintTo(const ScreenRow& s, std::ostream* os) {
    *os << s.name;
}
void PrintTo(const WindowSize& s, std::ostream* os) {
    *os << s.w << "x" << s.h;
}
const WindowSize kSizes[] = {{1280, 720}, {1024, 768}};
// The shipped languages (a test below keeps the list whole).
const std::string kLanguages[] = {"en", "de"};

using Case = std::tuple<ScreenRow, WindowSize, std::string>;

class ScreenCheck : public ScreenFixture, public testing::WithParamInterface<Case> {};

TEST_P(ScreenCheck, EveryTextFitsReadsAndStandsClear) {
    const auto& [screen, size, language] = GetParam();
    Prepare(size.w, size.h, language);
    screen.open(*this);
    if (HasFatalFailure()) return;
    ASSERT_EQ(engine::Localization::Instance().CurrentLanguage(), language);
    RunFrames(1);

    const auto elements = screen_check::Inspect();
    const auto seen = screen_check::Visible(elements, Window());
    ASSERT_TRUE(std::any_of(seen.begin(), seen.end(),
                            [&](const screen_check::Element* e) {
                                return e->kind == screen_check::Element::Kind::Text &&
                                       e->path.starts_with(screen.shows);
                            }))
        << screen.name << " does not show '" << screen.shows << "'";
    std::string faults = Faults(std::string(screen.name) + " " + std::to_string(size.w) + "x" +
                                std::to_string(size.h) + " " + language + ": ");
    EXPECT_TRUE(faults.empty()) << faults;
}

INSTANTIATE_TEST_SUITE_P(AllScreens, ScreenCheck,
                         testing::Combine(testing::ValuesIn(kScreens), testing::ValuesIn(kSizes),
                                          testing::ValuesIn(kLanguages)),
                         [](const testing::TestParamInfo<Case>& info) {
                             const WindowSize& size = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(size.w) + "x" + std::to_string(size.h) + "_" +
                                    std::get<2>(info.param);
                         });

class ScreenCheckLanguages : public ScreenFixture {};

TEST_F(ScreenCheckLanguages, AreEveryShippedLanguage) {
    std::vector<std::string> shipped;
    for (const auto& l : engine::Localization::Instance().Languages()) shipped.push_back(l.code);
    std::sort(shipped.begin(), shipped.end());
    std::vector<std::string> checked(std::begin(kLanguages), std::end(kLanguages));
    std::sort(checked.begin(), checked.end());
    EXPECT_EQ(checked, shipped);
}

}  // namespace
