// The game in a real SDL window, as the app runs it, for the CPU benchmark:
// opens a scene, lets it settle, then reports the CPU spent over a stretch of
// wall time. With --turns the battle's End Turn is clicked (through SDL's own
// event queue) whenever it shows, so a turn is always in flight.
//
//   game_cpu_probe --scene Title|Main [--seconds 10] [--turns]
#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "battle/flow_manager.h"
#include "bench/cpu/cpu_window.h"
#include "core/const_keys.h"
#include "engine/application.h"
#include "engine/audio/audio_device.h"
#include "engine/game_object.h"
#include "engine/haptics.h"
#include "engine/headless/audio_recorder.h"
#include "engine/headless/haptics_recorder.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/random.h"
#include "engine/render/font_metrics.h"
#include "engine/render/sprite.h"
#include "engine/save_store.h"
#include "engine/scene_manager.h"
#include "engine/sdl/sdl_audio_device.h"
#include "engine/sdl/sdl_font_metrics.h"
#include "engine/sdl/sdl_haptics.h"
#include "engine/sdl/sdl_image_loader.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "scenes/scene_registry.h"

namespace {

namespace fs = std::filesystem;

// The End Turn button's centre in SDL window pixels while the player may act.
bool EndTurnTarget(int* x, int* y) {
    FlowManager* flow = FlowManager::Instance;
    if (!flow || flow->performingTurns()) return false;
    engine::Button* b = flow->endTurnButton.Get();
    if (!b || !b->gameObject().activeInHierarchy()) return false;
    engine::Rect r = engine::RectTransform::Of(b->gameObject()).GetScreenRect();
    *x = static_cast<int>(r.x + r.w / 2);
    *y = engine::Screen::height() - static_cast<int>(r.y + r.h / 2);
    return true;
}

void PushButton(int x, int y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

}  // namespace

int main(int argc, char** argv) {
    std::string scene = "Title";
    double seconds = 10;
    bool turns = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--scene" && i + 1 < argc)
            scene = argv[++i];
        else if (a == "--seconds" && i + 1 < argc)
            seconds = std::stod(argv[++i]);
        else if (a == "--turns")
            turns = true;
        else {
            std::fprintf(stderr, "usage: game_cpu_probe --scene NAME [--seconds S] [--turns]\n");
            return 2;
        }
    }
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    engine::Random::Seed(2027);
    engine::FontMetrics::Set(engine::SdlFontMetrics::Shared());
    engine::SpriteLibrary::Instance().SetImageLoader(engine::SdlImageLoader{});
    engine::SpriteLibrary::Instance().SetSearchPath(engine::SpriteDir().string());

    // The same 1280x720 window as the bare program's, whatever the settings say.
    engine::Screen::KeepWindowed(true);
    engine::SdlPlatform platform("Dice Squad", 1280, 720);
    if (!platform.ok()) return 1;
    std::unique_ptr<engine::AudioDevice> audio;
    if (auto mixer = std::make_unique<engine::SdlAudioDevice>(); mixer->ok())
        audio = std::move(mixer);
    if (!audio) audio = std::make_unique<engine::AudioRecorder>(/*keepEvents=*/false);
    engine::SdlHaptics haptics;
    engine::AudioDevice::SetCurrent(audio.get());
    engine::Haptics::SetDevice(&haptics);

    fs::path dir =
        fs::temp_directory_path() / ("dicesquad-cpu-probe-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    int status = 0;
    {
        engine::SaveStore store(dir / "save.db");
        engine::SaveStore::SetDefault(&store);
        // Past the first battle's tutorial: the battle plays at once.
        store.Save(ConstKeys::HAS_TUTORIAL_SHOWN, true);
        engine::Application app(platform);
        scenes::RegisterScenes();
        if (!scenes::OpenFirstScene(app, scene)) {
            std::fprintf(stderr, "the scene %s never opened\n", scene.c_str());
            status = 1;
        } else {
            auto& sm = engine::SceneManager::Instance();
            for (int i = 0; i < 600 && sm.ActiveSceneName() != scene; ++i) app.Frame();
            // Settled: the loader's fade is over, the pictures decoded after
            // the first frame are all in and, in a battle, the first player
            // turn has come.
            int x = 0, y = 0;
            auto& pictures = engine::SpriteLibrary::Instance();
            for (int i = 0; i < 120 || (i < 1200 && pictures.HasQueued()) ||
                            (scene == "Main" && i < 1200 && !EndTurnTarget(&x, &y));
                 ++i)
                app.Frame();
            long frames = 0, presents0 = platform.presentCount(), clicks = 0;
            bench_support::CpuWindow window;
            bool released = true;
            while (window.wallSeconds() < seconds && !app.quitRequested()) {
                if (turns) {
                    if (!released) {
                        PushButton(x, y, false);
                        released = true;
                    } else if (EndTurnTarget(&x, &y)) {
                        PushButton(x, y, true);
                        released = false;
                        ++clicks;
                    }
                }
                app.Frame();
                ++frames;
            }
            window.Print(frames, platform.presentCount() - presents0);
            if (turns) std::printf("turns=%ld\n", clicks);
        }
        app.Shutdown();
        engine::SaveStore::SetDefault(nullptr);
    }
    engine::AudioDevice::SetCurrent(nullptr);
    engine::Haptics::SetDevice(nullptr);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return status;
}
