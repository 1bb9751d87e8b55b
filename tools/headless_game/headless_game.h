#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/application.h"
#include "engine/headless/audio_recorder.h"
#include "engine/headless/haptics_recorder.h"
#include "engine/headless/headless_platform.h"
#include "engine/math.h"
#include "engine/save_store.h"
#include "engine/sdl/sdl_font_metrics.h"

namespace headless_game {

// The game as the app runs it headless at 1280x720: its own fonts, sprites
// decoded from the asset folder, recorded sound and rumble, a 60 Hz simulated
// clock. The engine starts clean, with the content catalogue's cache dropped,
// so every game starts cold. One at a time.
class HeadlessGame {
public:
    static constexpr int kWidth = 1280, kHeight = 720;

    // The save store lives in `saveDir`, which is kept; without one, in a new
    // temporary folder removed with the game.
    explicit HeadlessGame(std::uint64_t seed = 2027, std::filesystem::path saveDir = {});
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    engine::Application& app() { return *app_; }
    const std::shared_ptr<engine::SdlFontMetrics>& fonts() const { return fonts_; }

    void RunFrames(int n);
    void RunFor(float seconds);
    // Registers the game's scenes, loads the content through the boot scene and
    // opens `scene`, then runs until it has started. False if it never did.
    bool Open(const std::string& scene);
    // Reloads a registered scene and runs until it has started.
    bool Reload(const std::string& scene);

    // Pointer in screen pixels (origin lower-left); each runs the frames it needs.
    void Click(engine::Vec2 p);
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps);

private:
    bool WaitForScene(const std::string& scene);

    std::filesystem::path dir_;
    bool ownsDir_ = false;
    engine::HeadlessPlatform platform_;
    engine::AudioRecorder audio_{/*keepEvents=*/false};
    engine::HapticsRecorder haptics_;
    std::shared_ptr<engine::SdlFontMetrics> fonts_;
    std::unique_ptr<engine::SaveStore> store_;
    std::unique_ptr<engine::Application> app_;
};

}  // namespace headless_game
