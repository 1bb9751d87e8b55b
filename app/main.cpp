// The game's entry point: flags, backend, save store, first scene.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "engine/application.h"
#include "engine/audio/audio_device.h"
#include "engine/haptics.h"
#include "engine/headless/audio_recorder.h"
#include "engine/headless/haptics_recorder.h"
#include "engine/headless/headless_platform.h"
#include "engine/log.h"
#include "engine/render/font_metrics.h"
#include "engine/render/sprite.h"
#include "engine/random.h"
#include "engine/save_store.h"
#include "engine/scene_manager.h"
#include "engine/sdl/screenshot.h"
#include "engine/sdl/sdl_font_metrics.h"
#include "engine/sdl/sdl_image_loader.h"
#include "engine/sdl/sdl_audio_device.h"
#include "engine/sdl/sdl_haptics.h"
#include "engine/sdl/sdl_platform.h"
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
};

void Usage() {
    std::cout << "usage: app [--headless] [--scene NAME] [--frames N] [--screenshot FILE.png]\n"
                 "           [--size WxH] [--save-dir DIR] [--seed N] [--log-level info|warning|error]\n";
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
                if (l == "info") o.logLevel = engine::LogLevel::Info;
                else if (l == "warning") o.logLevel = engine::LogLevel::Warning;
                else if (l == "error") o.logLevel = engine::LogLevel::Error;
                else return false;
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

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!Parse(argc, argv, opt)) {
        Usage();
        return 2;
    }
    engine::Log::SetConsoleLevel(opt.logLevel);
    if (opt.seed) engine::Random::Seed(*opt.seed);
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
    // Sound and rumble; recorded when headless or when no sound device opens.
    std::unique_ptr<engine::AudioDevice> audio;
    std::unique_ptr<engine::HapticsDevice> haptics;
    if (!opt.headless) {
        auto mixer = std::make_unique<engine::SdlAudioDevice>();
        if (mixer->ok()) audio = std::move(mixer);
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
        if (!scenes::OpenFirstScene(app, opt.scene)) return 1;
        app.Run(opt.frames);
        if (!opt.screenshot.empty() && !engine::Screenshot(opt.screenshot)) {
            std::cerr << "could not write the screenshot " << opt.screenshot << "\n";
            status = 1;
        }
        app.Shutdown();
    }
    engine::SaveStore::SetDefault(nullptr);
    return status;
}
