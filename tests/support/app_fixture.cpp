/*
 * Gives each test its own headless game and turns pointer, key and waiting calls into frames.
 * SetUp builds from the bottom up: folder, store, session, application; TearDown takes them apart
 * in the opposite order. Input helpers queue events at frame offsets on the platform and then run
 * enough frames to deliver them, so a test can look at the result as soon as the call returns. The
 * simulated clock moves only with frames and AdvanceClock.
 */
#include "support/app_fixture.h"

#include <atomic>
#include <cmath>

#include "app/headless_session.h"
#include "core/battle_data.h"
#include "engine/clock.h"
#include "engine/random.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "engine/world.h"
#include "scenes/scene_registry.h"

namespace testing_support {

namespace fs = std::filesystem;

// The process id keeps test programs running side by side apart, and the counter separates folders
// within one process. A leftover folder of the same name is emptied first.
TempDir::TempDir() {
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() /
            ("dicesquad-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error code form reports a failed removal without throwing, as an exception leaving a
    // destructor would end the program.
    fs::remove_all(path_, ec);
}

void AppFixture::SetUp() {
    dir_ = std::make_unique<TempDir>();
    store_ = std::make_unique<engine::SaveStore>(dir_->path() / "save.db");
    BeginHeadlessSession(*store_, audio, haptics);
    engine::Random::Seed(12345);
    // No battle entered yet, whatever a test before this one played.
    BattleData::Reset();
    app = std::make_unique<engine::Application>(platform);
    clockOffset_ = 0;
    // Simulated monotonic clock: the frames' unscaled time plus AdvanceClock.
    engine::Clock::SetSource([this] { return engine::Time::unscaledTime() + clockOffset_; });
}

void AppFixture::TearDown() {
    app.reset();  // sends quit and clears the world
    // The session was handed the store by reference, so it ends before the store goes; the folder
    // is last because the store's file lies in it.
    EndHeadlessSession();
    store_.reset();
    dir_.reset();
}

void AppFixture::ReopenStore() {
    // The default is cleared before the old store is freed, and the old store is closed before the
    // file is opened again. References taken from store() earlier are dead afterwards.
    engine::SaveStore::SetDefault(nullptr);
    store_.reset();
    store_ = std::make_unique<engine::SaveStore>(dir_->path() / "save.db");
    engine::SaveStore::SetDefault(store_.get());
}

void AppFixture::RunFrames(int n) {
    for (int i = 0; i < n; ++i) app->Frame();
}

void AppFixture::RunFor(float seconds) {
    // Rounds up to whole frames, less a hair for float error: 1.0 s gives 59.9999 and so 60
    // frames, 0.51 s gives 31.
    int frames = static_cast<int>(std::ceil(seconds * 60.0f - 1e-4f));
    RunFrames(frames);
}

void AppFixture::AdvanceClock(double seconds) {
    if (seconds > 0) clockOffset_ += seconds;  // monotonic: never back
}

void AppFixture::PauseApp(bool paused) { app->SetPaused(paused); }

void AppFixture::RegisterGameScenes() { scenes::RegisterScenes(); }

// A failed assertion returns from this helper only, so a test must check for itself what it needs
// from the scene.
void AppFixture::OpenGameScene(const std::string& name) {
    RegisterGameScenes();
    ASSERT_TRUE(scenes::OpenFirstScene(*app, name)) << "content did not load";
    for (int i = 0; i < 10 && engine::SceneManager::Instance().ActiveSceneName() != name; ++i) RunFrames(1);
    ASSERT_EQ(engine::SceneManager::Instance().ActiveSceneName(), name);
    RunFrames(1);
}

void AppFixture::LoadScene(const std::string& name) {
    auto op = engine::SceneManager::Instance().LoadSceneAsync(name);
    for (int i = 0; i < 100 && !op->isDone; ++i) RunFrames(1);
    ASSERT_TRUE(op->isDone && !op->failed) << "scene " << name << " did not load";
    RunFrames(1);  // first-frame steps of the new scene
}

void AppFixture::MoveTo(engine::Vec2 p) {
    platform.Queue({engine::InputEvent::Type::Move, p});
    RunFrames(1);
}

void AppFixture::Click(engine::Vec2 p) {
    RunFrames(platform.QueueClick(p));
}

void AppFixture::Drag(engine::Vec2 from, engine::Vec2 to, int steps) {
    RunFrames(platform.QueueDrag(from, to, steps));
}

void AppFixture::Hold(engine::Vec2 p, float seconds) {
    // Held for at least one frame. For 0.5 s the button goes down at offset 1 and up at 31, and 32
    // frames are run so that the release is delivered too.
    int frames = std::max(1, static_cast<int>(std::ceil(seconds * 60.0f - 1e-4f)));
    platform.Queue({engine::InputEvent::Type::Move, p}, 0);
    platform.Queue({engine::InputEvent::Type::Button, p, 0, true}, 1);
    platform.Queue({engine::InputEvent::Type::Button, p, 0, false}, static_cast<size_t>(1 + frames));
    RunFrames(frames + 2);
}

void AppFixture::Scroll(engine::Vec2 p, float notches) {
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::Wheel;
    e.position = p;
    e.notches = notches;
    platform.Queue(e);
    RunFrames(1);
}

void AppFixture::PressKey(engine::Key key) {
    engine::InputEvent down;
    down.type = engine::InputEvent::Type::Key;
    down.key = key;
    down.down = true;
    engine::InputEvent up = down;
    up.down = false;
    platform.Queue(down, 0);
    platform.Queue(up, 1);
    RunFrames(2);
}

}  // namespace testing_support
