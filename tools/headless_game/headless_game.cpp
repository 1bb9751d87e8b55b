/*
 * Boots the engine headless and lets a tool drive it frame by frame. The constructor fills in
 * process-wide state (session, random seed, screen size, fonts, sprite loader, clock) before it
 * creates the Application, and the destructor takes the app down first. Frames advance only
 * through RunFrames, which waiting, reloading and pointer input all go through. Open comes before
 * Reload, since it registers the scenes.
 */
#include "tools/headless_game/headless_game.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <utility>

#include "app/headless_session.h"
#include "core/const_keys.h"
#include "engine/asset_catalogue.h"
#include "engine/clock.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/random.h"
#include "engine/render/font_metrics.h"
#include "engine/render/sprite.h"
#include "engine/scene_manager.h"
#include "engine/sdl/sdl_image_loader.h"
#include "engine/time.h"
#include "scenes/scene_registry.h"

namespace headless_game {

namespace fs = std::filesystem;

HeadlessGame::HeadlessGame(std::uint64_t seed, fs::path saveDir) : dir_(std::move(saveDir)) {
    if (dir_.empty()) {
        static std::atomic<int> counter{0};
        // The process id keeps parallel runs apart and the counter keeps games within one process
        // apart; remove_all then clears leftovers from an earlier process that had the same id.
        dir_ = fs::temp_directory_path() /
               ("dicesquad-bench-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir_);
        ownsDir_ = true;
    }
    fs::create_directories(dir_);

    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);  // keep the tables readable
    store_ = std::make_unique<engine::SaveStore>(dir_ / "save.db");
    // Past the first battle's tutorial: a battle plays at once.
    store_->Save(ConstKeys::HAS_TUTORIAL_SHOWN, true);
    BeginHeadlessSession(*store_, audio_, haptics_);
    engine::AssetCatalogue::Instance().ClearCache();
    engine::Random::Seed(seed);
    engine::Screen::SetSize(kWidth, kHeight);
    fonts_ = std::make_shared<engine::SdlFontMetrics>();
    engine::FontMetrics::Set(fonts_);
    auto& sprites = engine::SpriteLibrary::Instance();
    sprites.SetImageLoader(engine::SdlImageLoader{});
    sprites.SetSearchPath(engine::SpriteDir().string());
    app_ = std::make_unique<engine::Application>(platform_);
    engine::Clock::SetSource([] { return engine::Time::unscaledTime(); });
}

HeadlessGame::~HeadlessGame() {
    app_.reset();  // sends quit and clears the world
    EndHeadlessSession();
    engine::FontMetrics::Set(nullptr);
    engine::SpriteLibrary::Instance().SetImageLoader({});
    engine::SpriteLibrary::Instance().SetSearchPath({});
    // The store goes before its folder is deleted, and the error_code overload keeps a failed
    // removal from throwing out of the destructor.
    store_.reset();
    std::error_code ec;
    if (ownsDir_) fs::remove_all(dir_, ec);
}

void HeadlessGame::RunFrames(int n) {
    for (int i = 0; i < n; ++i) app_->Frame();
}

void HeadlessGame::RunFor(float seconds) {
    // Rounds up to whole frames: 0.51 s is 30.6, so 31. The small subtraction keeps float error
    // just above a whole number from adding a frame.
    RunFrames(static_cast<int>(std::ceil(seconds * 60.0f - 1e-4f)));
}

bool HeadlessGame::WaitForScene(const std::string& scene) {
    auto& sm = engine::SceneManager::Instance();
    for (int i = 0; i < 100 && sm.ActiveSceneName() != scene; ++i) RunFrames(1);
    if (sm.ActiveSceneName() != scene) return false;
    RunFrames(1);  // the scene's Starts
    return true;
}

bool HeadlessGame::Open(const std::string& scene) {
    scenes::RegisterScenes();
    return scenes::OpenFirstScene(*app_, scene) && WaitForScene(scene);
}

bool HeadlessGame::Reload(const std::string& scene) {
    auto op = engine::SceneManager::Instance().LoadSceneAsync(scene);
    // Waits on the operation, not the scene name: when the active scene is reloaded, its name
    // matches from the start.
    for (int i = 0; i < 100 && !op->isDone; ++i) RunFrames(1);
    if (!op->isDone || op->failed) return false;
    RunFrames(1);
    return true;
}

void HeadlessGame::Click(engine::Vec2 p) {
    RunFrames(platform_.QueueClick(p));
}

void HeadlessGame::Drag(engine::Vec2 from, engine::Vec2 to, int steps) {
    RunFrames(platform_.QueueDrag(from, to, steps));
}

}  // namespace headless_game
