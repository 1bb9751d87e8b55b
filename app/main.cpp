// The game's entry point: flags, backend, save store, first scene.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/options.h"
#include "battle/game_manager.h"
#include "core/battle_data.h"
#include "core/const_keys.h"
#include "core/content_check.h"
#include "core/enhancer_data.h"
#include "core/time_manager.h"
#include "engine/application.h"
#include "engine/audio/audio_device.h"
#include "engine/build_info.h"
#include "engine/event_system.h"
#include "engine/haptics.h"
#include "engine/headless/audio_recorder.h"
#include "engine/headless/haptics_recorder.h"
#include "engine/headless/headless_platform.h"
#include "engine/input.h"
#include "engine/localization.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/random.h"
#include "engine/render/font_metrics.h"
#include "engine/render/sprite.h"
#include "engine/save_location.h"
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
#include "scenes/title_scene.h"

namespace {

// Frames a headless run with broken content shows its error screen for when
// no --frames was asked for.
constexpr long kContentErrorFrames = 5;

// Frames the battle gets to set itself up before an --outcome is forced.
constexpr long kOutcomeSettleFrames = 90;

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

// The language asked for on the command line, when the game ships it.
bool UseLanguage(const std::string& program, const std::string& code) {
    auto& localization = engine::Localization::Instance();
    std::string known;
    for (const auto& l : localization.Languages()) {
        if (l.code == code) {
            localization.SetCurrentLanguage(code);
            return true;
        }
        known += (known.empty() ? "" : ", ") + l.code;
    }
    std::cerr << program << ": --language takes one of " << known << ", got \"" << code << "\"\n";
    return false;
}

// The name the player started the game by, for the texts that show it.
std::string ProgramName(int argc, char** argv) {
    const std::string name =
        argc > 0 && argv[0] ? std::filesystem::path(argv[0]).filename().string() : std::string();
    return name.empty() ? "dicesquad" : name;
}

// Warnings and errors also go to the log file, which begins with the version.
void OpenLogFile(const std::string& versionLine) {
    const std::filesystem::path dir = engine::LogDir();
    if (dir.empty()) {
        engine::Log::Warning("No log file: neither XDG_STATE_HOME nor HOME is an absolute path");
        return;
    }
    const std::filesystem::path file = dir / "dicesquad.log";
    if (auto error = engine::Log::OpenFile(file, versionLine))
        engine::Log::Warning("The log file " + file.string() + " could not be opened (" + *error +
                             "); messages go to the console only");
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    const std::string program = ProgramName(argc, argv);
    const app::ParsedOptions parsed = app::ParseOptions(args);
    if (!parsed.options) {
        std::cerr << program << ": " << parsed.error << "; try --help\n";
        return 2;
    }
    app::Options opt = *parsed.options;
    if (opt.help) {
        std::cout << app::UsageText(program);
        return 0;
    }
    if (opt.version) {
        std::cout << app::VersionText(program);
        return 0;
    }
    engine::Log::SetConsoleLevel(opt.logLevel);
    // The base directory rules allow only absolute paths; SDL would use any.
    engine::DropRelativeXdgDataHome();
    const std::string versionLine = "Dice Squad " + engine::VersionText();
    OpenLogFile(versionLine);
    engine::Log::Info(versionLine);
    engine::Screen::KeepWindowed(opt.windowed);
    if (opt.seed) engine::Random::Seed(*opt.seed);
    if (auto error = engine::LocateGameFiles(opt.dataDir)) {
        std::cerr << program << ": " << *error << "\n";
        return opt.dataDir ? 2 : 1;
    }
    const ContentSources content{engine::ContentDir(), engine::SpriteDir()};
    if (opt.checkContent) {
        const auto findings = CheckContent(content);
        for (const auto& f : findings) std::cerr << FormatFinding(f) << "\n";
        return findings.empty() ? 0 : 1;
    }
    // The content is checked on another thread while the window and the
    // store open; nothing reads it before the check is taken below.
    std::future<std::vector<ContentFinding>> contentCheck =
        std::async(std::launch::async, CheckContent, content);
    // Fonts and PNG decoding need no window, so both modes get them.
    engine::FontMetrics::Set(engine::SdlFontMetrics::Shared());
    engine::SpriteLibrary::Instance().SetImageLoader(engine::SdlImageLoader{});
    engine::SpriteLibrary::Instance().SetSearchPath(content.pictures.string());

    std::unique_ptr<engine::Platform> platform;
    if (opt.headless) {
        engine::Screen::SetSize(opt.width, opt.height);
        platform = std::make_unique<engine::HeadlessPlatform>();
    } else {
        // The title's pictures decode on another thread while the window opens.
        if (opt.scene.empty() || opt.scene == scenes::kFirstScene)
            engine::SpriteLibrary::Instance().Prefetch(scenes::TitleFirstPictures());
        auto sdl = std::make_unique<engine::SdlPlatform>("Dice Squad", opt.width, opt.height);
        if (!sdl->ok()) return 1;
        const std::string icon = std::string(engine::kWindowIconPicture) + ".png";
        sdl->SetIcon((engine::SpriteDir() / icon).string());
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

    // A store that cannot be written is shown to the player by the save notice.
    const std::unique_ptr<engine::SaveStore> storeHolder =
        engine::OpenGameStore(opt.saveDir, [](std::string* error) {
            return engine::SdlPlatform::PreferencePath("DiceSquad", "DiceSquad", error);
        });
    engine::SaveStore& store = *storeHolder;
    engine::SaveStore::SetDefault(&store);
    if (!opt.language.empty() && !UseLanguage(program, opt.language)) return 2;

    int status = 0;
    {
        engine::Application app(*platform);
        scenes::RegisterScenes();
        auto findings = contentCheck.get();
        // The preview writes the save, which broken content must not reach.
        if (findings.empty() && !opt.outcome.empty()) PrepareOutcome(opt.outcome, store);
        const scenes::StartResult start = scenes::StartGame(app, opt.scene, std::move(findings));
        if (start == scenes::StartResult::Failed) return 1;
        if (start == scenes::StartResult::ContentBroken) {
            // The error screen until the player quits; a headless run just shows it.
            status = 1;
            app.Run(opt.headless && opt.frames < 0 ? kContentErrorFrames : opt.frames);
        } else if (!opt.outcome.empty()) {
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
