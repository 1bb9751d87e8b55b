#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/application.h"
#include "engine/headless/audio_recorder.h"
#include "engine/headless/haptics_recorder.h"
#include "engine/headless/headless_platform.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/save_store.h"

namespace testing_support {

// A unique temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The headless game: simulated clock, scripted pointer, a temporary save store,
// a seeded generator and a log capture. Every test starts from a clean engine.
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Simulated clock: one frame is 1/60 s.
    void RunFrames(int n);
    void RunFor(float seconds);
    // engine::Clock follows the frames above; this adds time that passes without
    // frames (the app in the background, a long stall).
    void AdvanceClock(double seconds);
    // The app goes to the background (true) or comes back: OnApplicationPause to everyone.
    void PauseApp(bool paused);
    // Loads a registered scene and runs until it is active and started.
    void LoadScene(const std::string& name);
    // Registers the game's four scenes (not done by default, so engine tests
    // can register their own).
    void RegisterGameScenes();
    // Registers the game's scenes, loads the content and opens `name`, as the
    // app does for `--scene NAME`; then runs until the scene has started.
    void OpenGameScene(const std::string& name);

    // Pointer in screen pixels (origin lower-left); each call runs the frames it needs.
    void MoveTo(engine::Vec2 p);
    void Click(engine::Vec2 p);
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 10);
    void Hold(engine::Vec2 p, float seconds);
    void PressKey(engine::Key key);
    // Turns the mouse wheel at `p` by `notches` (positive scrolls up).
    void Scroll(engine::Vec2 p, float notches);

    engine::SaveStore& store() { return *store_; }
    // Reopens the store file, as a restart of the app would.
    void ReopenStore();
    const std::filesystem::path& saveDir() const { return dir_->path(); }

    engine::LogCapture log;
    engine::HeadlessPlatform platform;
    // What the game played and pulsed.
    engine::AudioRecorder audio;
    engine::HapticsRecorder haptics;
    std::unique_ptr<engine::Application> app;

private:
    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<engine::SaveStore> store_;
    double clockOffset_ = 0;  // AdvanceClock's seconds on top of the frames' time
};

}  // namespace testing_support
