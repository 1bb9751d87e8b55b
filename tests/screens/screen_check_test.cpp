// Every screen of the game at a wide and a 4:3 window, in every shipped
// language, measured with the real fonts: each visible text fits its box, is
// at least 12 px tall and lies clear of other texts and icons.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "battle/game_manager.h"
#include "core/battle_data.h"
#include "core/const_keys.h"
#include "core/enhancer_data.h"
#include "core/level_manager.h"
#include "core/time_manager.h"
#include "engine/input.h"
#include "engine/localization.h"
#include "engine/render/font_metrics.h"
#include "engine/sdl/sdl_font_metrics.h"
#include "screens/screen_inspector.h"
#include "support/app_fixture.h"

namespace {

class ScreenFixture : public testing_support::AppFixture {
public:
    void Open(const std::string& scene) { OpenGameScene(scene); }
    void Run(float seconds) { RunFor(seconds); }
    engine::SaveStore& Store() { return store(); }
    // A run with figures on every counter, as a player has after a while.
    void SeedRunTotals() {
        store().Save(ConstKeys::BATTLE_DATA_DAMAGE_DEALT, 4120);
        store().Save(ConstKeys::BATTLE_DATA_DAMAGE_RECEIVED, 1870);
        store().Save(ConstKeys::BATTLE_DATA_DICE_USED, 960);
        store().Save(ConstKeys::BATTLE_DATA_ENEMIES_KILLED, 140);
        store().Save(ConstKeys::BATTLE_DATA_COINS_COLLECTED, 2300);
        store().Save(TimeManager::TIME_KEY, 12 * 3600.0 + 17 * 60 + 42);
    }
    // The battle at rest after its first roll, without the first-battle tutorial.
    void OpenBattle(bool tutorial = false) {
        store().Save(ConstKeys::HAS_TUTORIAL_SHOWN, !tutorial);
        OpenGameScene("Main");
        RunFor(2.5f);
    }
};

struct ScreenRow {
    const char* name;
    std::function<void(ScreenFixture&)> open;
};

// One row per screen: its name and how to bring it up from a fresh headless
// app. To add a screen, add a row here; it is then checked at every size and
// in every language.
const ScreenRow kScreens[] = {
    {"Title", [](ScreenFixture& f) { f.Open("Title"); }},
    {"Selection", [](ScreenFixture& f) { f.Open("Selection"); }},
    {"Map", [](ScreenFixture& f) { f.Open("Map"); }},
    {"Loading",
     [](ScreenFixture& f) {
         f.Open("Title");
         LevelManager::Instance->LoadScene("Selection", "CrossFade", 0);
         for (int i = 0; i < 300 && !LevelManager::Instance->loadingScreen->activeInHierarchy();
              ++i)
             f.Run(1 / 60.0f);
         ASSERT_TRUE(LevelManager::Instance->loadingScreen->activeInHierarchy());
     }},
    {"Battle", [](ScreenFixture& f) { f.OpenBattle(); }},
    {"BattleTutorial", [](ScreenFixture& f) { f.OpenBattle(true); }},
    {"GameOver",
     [](ScreenFixture& f) {
         f.SeedRunTotals();
         f.OpenBattle();
         GameManager::Instance->Gameover();
         f.Run(0.5f);
     }},
    {"RunEnd",
     [](ScreenFixture& f) {
         f.SeedRunTotals();
         f.Store().Save(ConstKeys::CURRENT_RUN, 2);
         using Item = EnhancerData::EnhancerItem;
         f.Store().SaveEnumList(ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED,
                                {static_cast<int>(Item::FireflyCharm),
                                 static_cast<int>(Item::ThornedRose),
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
void PrintTo(const ScreenRow& s, std::ostream* os) { *os << s.name; }
void PrintTo(const WindowSize& s, std::ostream* os) { *os << s.w << "x" << s.h; }
const WindowSize kSizes[] = {{1280, 720}, {1024, 768}};
const char* const kLanguages[] = {"en", "de"};

using Case = std::tuple<ScreenRow, WindowSize, const char*>;

class ScreenCheck : public ScreenFixture, public testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        engine::FontMetrics::Set(engine::SdlFontMetrics::Shared());
        savedBattle_ = BattleData::currentBattle;
    }
    void TearDown() override {
        ScreenFixture::TearDown();
        engine::FontMetrics::Set(nullptr);
        engine::Screen::SetSize(1280, 720);
        BattleData::currentBattle = savedBattle_;
    }

private:
    decltype(BattleData::currentBattle) savedBattle_{};
};

TEST_P(ScreenCheck, EveryTextFitsReadsAndStandsClear) {
    const auto& [screen, size, language] = GetParam();
    engine::Screen::SetSize(size.w, size.h);
    Store().Save(engine::Localization::kLanguageKey, language);
    screen.open(*this);
    if (HasFatalFailure()) return;
    ASSERT_EQ(engine::Localization::Instance().CurrentLanguage(), language);
    RunFrames(1);

    auto elements = screen_check::Inspect();
    int texts = 0;
    for (const auto& e : elements) texts += e.kind == screen_check::Element::Kind::Text;
    ASSERT_GT(texts, 0) << "nothing to read on " << screen.name;
    const std::string where = std::string(screen.name) + " " + std::to_string(size.w) + "x" +
                              std::to_string(size.h) + " " + language + ": ";
    std::string report;
    for (const std::string& fault :
         screen_check::Check(elements, {static_cast<float>(size.w), static_cast<float>(size.h)}))
        report += where + fault + "\n";
    EXPECT_TRUE(report.empty()) << report;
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

}  // namespace
