/*
 * Brings the headless game to a chosen screen by seeding the save store, loading a scene and
 * running it for a fixed time. Prepare comes first, then one of the openers, and last Faults or
 * ShotForDocs, which look at the frame reached. Fonts, sprites, window size, default store and
 * battle kind are shared by the whole process, so what SetUp or a test changes there, TearDown
 * puts back.
 */
#include "screens/screen_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/const_keys.h"
#include "core/enhancer_data.h"
#include "core/time_manager.h"
#include "engine/input.h"
#include "engine/localization.h"
#include "engine/paths.h"
#include "engine/render/font_metrics.h"
#include "engine/render/sprite.h"
#include "engine/save_location.h"
#include "engine/sdl/screenshot.h"
#include "engine/sdl/sdl_font_metrics.h"
#include "engine/sdl/sdl_image_loader.h"
#include "run/map_canvas.h"
#include "run/rewards_manager.h"
#include "run/ui_card.h"
#include "scenes/map_kit.h"
#include "screens/screen_inspector.h"
#include "support/inventory_kit.h"

void ScreenFixture::SetUp() {
    AppFixture::SetUp();
    engine::FontMetrics::Set(engine::SdlFontMetrics::Shared());
    // The generated art, so pictures have their real shapes and colours.
    auto& sprites = engine::SpriteLibrary::Instance();
    // Drops sprites an earlier test may have loaded, so that they are looked up anew with this
    // loader and path.
    sprites.Clear();
    sprites.SetImageLoader(engine::SdlImageLoader{});
    sprites.SetSearchPath(engine::SpriteDir().string());
    // Static, so it outlives the test; TearDown restores this value.
    battleKind_ = BattleData::currentBattle;
}

void ScreenFixture::UseUnwritableStore() {
    const std::filesystem::path blocker = saveDir() / "saves";
    std::ofstream(blocker) << "a file";
    // The path given as the store's folder is already a plain file, so no folder can be made
    // there.
    unwritable_ = engine::OpenGameStore(blocker, [](std::string*) { return std::string(); });
    // The language is kept in the store: carry the chosen one over.
    const std::string language = engine::Localization::Instance().CurrentLanguage();
    // The default is a bare pointer; unwritable_ keeps the store alive for as long as it is set.
    engine::SaveStore::SetDefault(unwritable_.get());
    engine::Localization::Instance().SetCurrentLanguage(language);
}

void ScreenFixture::TearDown() {
    // The fixture's own store goes back in before the unwritable one goes.
    if (unwritable_) engine::SaveStore::SetDefault(&store());
    unwritable_.reset();
    AppFixture::TearDown();
    engine::FontMetrics::Set(nullptr);
    auto& sprites = engine::SpriteLibrary::Instance();
    sprites.Clear();
    sprites.SetImageLoader(nullptr);
    sprites.SetSearchPath("");
    // Back to the size window_ starts with, or the next test would begin at this one's.
    engine::Screen::SetSize(1280, 720);
    BattleData::currentBattle = battleKind_;
}

// Writes the size and the language straight into the shared state, with no event to a running
// game; Resize is the way to change the window later.
void ScreenFixture::Prepare(int width, int height, const std::string& language) {
    engine::Screen::SetSize(width, height);
    window_ = {static_cast<float>(width), static_cast<float>(height)};
    store().Save(engine::Localization::kLanguageKey, language);
}

void ScreenFixture::Resize(int width, int height) {
    platform.Resize(width, height);
    // Faults measures against window_, so it has to follow the platform's size.
    window_ = {static_cast<float>(width), static_cast<float>(height)};
}

void ScreenFixture::SeedRunTotals() {
    store().Save(ConstKeys::BATTLE_DATA_DAMAGE_DEALT, 4120);
    store().Save(ConstKeys::BATTLE_DATA_DAMAGE_RECEIVED, 1870);
    store().Save(ConstKeys::BATTLE_DATA_DICE_USED, 960);
    store().Save(ConstKeys::BATTLE_DATA_ENEMIES_KILLED, 140);
    store().Save(ConstKeys::BATTLE_DATA_COINS_COLLECTED, 2300);
    // Seconds as a double: 43200 + 1020 + 42 = 44262, which is 12 h 17 min 42 s.
    store().Save(TimeManager::TIME_KEY, 12 * 3600.0 + 17 * 60 + 42);
}

// The save is complete before the map loads. When no rewards screen appears it returns without
// failing, so callers check RewardsManager::Instance themselves.
void ScreenFixture::OpenRewards(const std::string& kind, bool extras) {
    store().Save(ConstKeys::RUN_STARTED, true);
    store().Save(ConstKeys::COINS, 40);
    map_kit::SaveWonBattle(store(), kind.c_str());
    Open("Map");
    RunFor(1.5f);  // the cards' reveal
    if (!extras || !RewardsManager::Instance) return;
    RewardsManager::Instance->SkipButton();
    RunFor(1.5f);
}

void ScreenFixture::OpenCardPreview() {
    OpenRewards(BattleData::BATTLE_BOSS);
    if (!RewardsManager::Instance) return;
    RewardsManager::Instance->uiCard2->ShowUpgradedPreview();
    RunFor(0.4f);  // edge-on and back, the changed texts at their brightest
}

void ScreenFixture::OpenShop() {
    map_kit::SaveFreshRun(store());
    store().Save(ConstKeys::COINS, 80);
    Open("Map");
    RunFor(0.3f);
    // Instance belongs to the map, so the scene has to be open before this call.
    MapCanvas::Instance->ShowShop();
    RunFor(0.3f);
}

void ScreenFixture::OpenInventory() {
    inventory_kit::SaveMidRun(store());
    Open("Map");
    RunFor(0.5f);
    MapCanvas::Instance->ShowInventory();
    RunFor(0.2f);
}

void ScreenFixture::OpenBattle(bool tutorial) {
    // The key records that the tutorial was already shown, hence the negation.
    store().Save(ConstKeys::HAS_TUTORIAL_SHOWN, !tutorial);
    OpenGameScene("Main");
    RunFor(2.5f);
}

void ScreenFixture::OpenBattleWithEveryEnhancer() {
    engine::EnumList all;
    // Walks the enum by its names, taking the values as 0 up to the name count less one, so a
    // newly named kind joins without a change here.
    for (size_t k = 0; k < EnumNames<EnhancerData::EnhancerItem>::Get().size(); ++k)
        all.push_back(static_cast<int>(k));
    store().SaveEnumList(ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED, all);
    OpenBattle();
    // Comes on top of the 2.5 s OpenBattle has already run.
    RunFor(12);
}

std::string ScreenFixture::Faults(const std::string& where) {
    std::string report;
    // Check returns strings of its own, so the element list may go once the messages are made.
    for (const std::string& fault : screen_check::Check(screen_check::Inspect(), window_))
        report += where + fault + "\n";
    return report;
}

void ScreenFixture::ShotForDocs(const std::string& file) {
    RunFrames(1);
    const char* dir = std::getenv("DICESQUAD_SCREENSHOT_DIR");
    // The frame has run by now either way, so a test behaves the same with and without pictures.
    if (!dir) return;
    EXPECT_TRUE(engine::Screenshot(std::string(dir) + "/" + file));
}
