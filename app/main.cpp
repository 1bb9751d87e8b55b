// The game's entry point: flags, backend, save store, first scene.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "battle/game_manager.h"
#include "core/battle_data.h"
#include "core/const_keys.h"
#include "core/time_manager.h"
#include "core/enhancer_data.h"
#include "engine/application.h"
#include "engine/event_system.h"
#include "engine/audio/audio_device.h"
#include "engine/haptics.h"
#include "engine/headless/audio_recorder.h"
#include "engine/headless/haptics_recorder.h"
#include "engine/headless/headless_platform.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/render/font_metrics.h"
#include "engine/render/sprite.h"
#include "engine/save_store.h"
#include "engine/scene_manager.h"
#include "engine/sdl/screenshot.h"
#include "engine/sdl/sdl_audio_device.h"
#include "engine/sdl/sdl_font_metrics.h"
#include "engine/sdl/sdl_haptics.h"
#include "engine/sdl/sdl_image_loader.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "scenes/scene_registry.h"

namespace {

struct Options {
    bool headless = false;
    long frames = -1;
    std::string scene = scenes::kFirstScene;
    std::string screenshot;
    int width = 1280, height = 720;
    std::string saveDir;
    std::optional<unsigned long long> seed;
    engine::LogLevel logLevel = engine::LogLevel::Info;
    // A look at an outcome screen without playing: "gameover" or "runend".
    std::string outcome;
};

// Frames the battle gets to set itself up before an --outcome is forced.
constexpr long kOutcomeSettleFrames = 90;

void Usage() {
    std::cout
        << "usage: app [--headless] [--scene NAME] [--frames N] [--screenshot FILE.png]\n"
           "           [--size WxH] [--save-dir DIR] [--seed N] [--log-level info|warning|error]\n"
           "           [--outcome gameover|runend]   (with --scene Main; writes the save, so\n"
           "                                          pair it with --save-dir)\n";
}

bool Parse(int argc, char** argv, Options& o) {
    try {
        for (int i = 1; i < argc; ++i) {
            std::string a = argv[i];
            // The value after a flag; a flag without one is an error.
            auto value = [&]() -> std::string {
                if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
                return argv[++i];
            };
            if (a == "--headless") {
                o.headless = true;
            } else if (a == "--frames") {
                o.frames = std::stol(value());
            } else if (a == "--scene") {
                o.scene = value();
            } else if (a == "--screenshot") {
                o.screenshot = value();
            } else if (a == "--size") {
                std::string s = value();
                auto x = s.find('x');
                if (x == std::string::npos) return false;
                o.width = std::stoi(s.substr(0, x));
                o.height = std::stoi(s.substr(x + 1));
                if (o.width <= 0 || o.height <= 0) return false;
            } else if (a == "--save-dir") {
                o.saveDir = value();
            } else if (a == "--seed") {
                o.seed = std::stoull(value());
            } else if (a == "--log-level") {
                std::string l = value();
                if (l == "info")
                    o.logLevel = engine::LogLevel::Info;
                else if (l == "warning")
                    o.logLevel = engine::LogLevel::Warning;
                else if (l == "error")
                    o.logLevel = engine::LogLevel::Error;
                else
                    return false;
            } else if (a == "--outcome") {
                o.outcome = value();
                if (o.outcome != "gameover" && o.outcome != "runend") return false;
            } else if (a == "--help" || a == "-h") {
                Usage();
                std::exit(0);
            } else {
                return false;
            }
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// The save a preview of an outcome screen starts from: sample run totals and,
// for the run's end, the last boss of the last map with a few enhancers. The
// battle reads them when its scene opens.
void PrepareOutcome(const std::string& outcome, engine::SaveStore& store) {
    store.Save(ConstKeys::HAS_TUTORIAL_SHOWN, true);
    store.Save(ConstKeys::BATTLE_DATA_DAMAGE_DEALT, 412);
    store.Save(ConstKeys::BATTLE_DATA_DAMAGE_RECEIVED, 187);
    store.Save(ConstKeys::BATTLE_DATA_DICE_USED, 96);
    store.Save(ConstKeys::BATTLE_DATA_ENEMIES_KILLED, 14);
    store.Save(ConstKeys::BATTLE_DATA_COINS_COLLECTED, 230);
    store.Save(TimeManager::TIME_KEY, 2 * 3600.0 + 17 * 60 + 42);  // the play clock loads it
    if (outcome != "runend") return;
    store.Save(ConstKeys::CURRENT_RUN, 2);
    BattleData::currentBattle = BattleData::BATTLE_BOSS;
    using Item = EnhancerData::EnhancerItem;
    store.SaveEnumList(ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED,
                       {static_cast<int>(Item::FireflyCharm), static_cast<int>(Item::ThornedRose),
                        static_cast<int>(Item::LuckyTrinket)});
}

// For the start-up benchmark: a click would reach one of the scene's buttons,
// i.e. a pointer at its centre hits it (or a child of it) first, with nothing
// (a loading screen, a fade) on top.
bool SceneTakesClicks(const std::string& scene) {
    if (engine::SceneManager::Instance().ActiveSceneName() != scene) return false;
    for (engine::Button* button : engine::FindObjectsOfType<engine::Button>()) {
        if (!button->IsInteractable()) continue;
        engine::Rect r = engine::RectTransform::Of(button->gameObject()).GetScreenRect();
        engine::GameObject* hit =
            engine::EventSystem::Instance().RaycastTop({r.x + r.w / 2, r.y + r.h / 2});
        for (engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
            if (&t->gameObject() == &button->gameObject()) return true;
    }
    return false;
}

void ShowOutcome(const std::string& outcome) {
    if (!GameManager::Instance) {
        std::cerr << "--outcome: the scene has no battle\n";
        return;
    }
    if (outcome == "runend")
        GameManager::Instance->GameWon();
    else
        GameManager::Instance->Gameover();
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!Parse(argc, argv, opt)) {
        Usage();
        return 2;
    }
    engine::Log::SetConsoleLevel(opt.logLevel);
    if (opt.seed) engine::Random::Seed(*opt.seed);
    if (!opt.outcome.empty() && opt.scene != "Main") {
        std::cerr << "--outcome needs --scene Main\n";
        return 2;
    }
    if (!opt.screenshot.empty()) {
        opt.headless = true;
        if (opt.frames < 0) opt.frames = 5;  // let the first scene settle
    }
    // Fonts and PNG decoding need no window, so both modes get them.
    engine::FontMetrics::Set(engine::SdlFontMetrics::Shared());
    engine::SpriteLibrary::Instance().SetImageLoader(engine::SdlImageLoader{});
    engine::SpriteLibrary::Instance().SetSearchPath(std::string(DICESQUAD_ASSET_DIR) + "/sprites");

    std::unique_ptr<engine::Platform> platform;
    if (opt.headless) {
        engine::Screen::SetSize(opt.width, opt.height);
        platform = std::make_unique<engine::HeadlessPlatform>();
    } else {
        auto sdl = std::make_unique<engine::SdlPlatform>("Dice Squad", opt.width, opt.height);
        if (!sdl->ok()) return 1;
        platform = std::move(sdl);
    }
    // Sound and rumble; recorded when headless. The mixer opens the sound
    // device at the first sound (muted, with a warning, when there is none).
    std::unique_ptr<engine::AudioDevice> audio;
    std::unique_ptr<engine::HapticsDevice> haptics;
    if (!opt.headless) {
        audio = std::make_unique<engine::SdlAudioDevice>();
        haptics = std::make_unique<engine::SdlHaptics>();
    }
    if (!audio) audio = std::make_unique<engine::AudioRecorder>(/*keepEvents=*/false);
    if (!haptics) haptics = std::make_unique<engine::HapticsRecorder>();
    engine::AudioDevice::SetCurrent(audio.get());
    engine::Haptics::SetDevice(haptics.get());

    std::filesystem::path saveDir = opt.saveDir;
    if (saveDir.empty()) {
        std::string pref = engine::SdlPlatform::PreferencePath("DiceSquad", "DiceSquad");
        saveDir = pref.empty() ? std::filesystem::path(".") : std::filesystem::path(pref);
    }
    engine::SaveStore store(saveDir / "save.db");
    engine::SaveStore::SetDefault(&store);

    int status = 0;
    {
        engine::Application app(*platform);
        scenes::RegisterScenes();
        if (!engine::SceneManager::Instance().Has(opt.scene)) {
            std::cerr << "unknown scene: " << opt.scene << "\n";
            return 2;
        }
        if (!opt.outcome.empty()) PrepareOutcome(opt.outcome, store);
        if (!scenes::OpenFirstScene(app, opt.scene)) return 1;
        if (!opt.outcome.empty()) {
            // --frames counts from the scene's start, the settling included.
            long settle =
                opt.frames < 0 ? kOutcomeSettleFrames : std::min(opt.frames, kOutcomeSettleFrames);
            app.Run(settle);
            ShowOutcome(opt.outcome);
            app.Run(opt.frames < 0 ? -1 : opt.frames - settle);
        } else if (std::getenv("DICESQUAD_EXIT_WHEN_INTERACTIVE")) {
            // bench/cold_start_bench.cpp times the launch up to here.
            long frames = 0;
            while (!app.quitRequested() && (opt.frames < 0 || frames < opt.frames)) {
                app.Frame();
                ++frames;
                if (SceneTakesClicks(opt.scene)) {
                    std::cout << "interactive after " << frames << " frames" << std::endl;
                    break;
                }
            }
        } else {
            app.Run(opt.frames);
        }
        if (!opt.screenshot.empty() && !engine::Screenshot(opt.screenshot)) {
            std::cerr << "could not write the screenshot " << opt.screenshot << "\n";
            status = 1;
        }
        app.Shutdown();
    }
    engine::SaveStore::SetDefault(nullptr);
    return status;
}
