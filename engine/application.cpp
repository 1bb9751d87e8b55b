#include "engine/application.h"

#include <algorithm>

#include "engine/event_system.h"
#include "engine/input.h"
#include "engine/render/sprite.h"
#include "engine/routine.h"
#include "engine/save_store.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "engine/world.h"

namespace engine {

Application::Application(Platform& platform) : platform_(platform) { current_ = this; }

Application::~Application() {
    Shutdown();
    if (current_ == this) current_ = nullptr;
}

void Application::Quit() {
    if (current_) current_->quit_ = true;
}

double Application::RestSeconds() const {
    if (!platform_.PictureAtRest() || Input::AnyHeld() || SceneManager::Instance().IsLoading() ||
        World::Instance().HasPendingStarts() || SpriteLibrary::Instance().HasQueued())
        return 0;
    const double due = std::min({kLongestRest, RoutineScheduler::Instance().SecondsUntilDue(),
                                 Tweens::SecondsUntilDue()});
    // Less than a frame away: the frame's own pacing waits as long.
    const int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
    return due >= 1.0 / fps ? due : 0;
}

void Application::Frame() {
    if (const double rest = RestSeconds(); rest > 0) {
        platform_.WaitForEvent(rest);
        ++rests_;
    }
    Input::BeginFrame();
    if (!platform_.PollEvents()) quit_ = true;
    Time::BeginFrame(platform_.FrameSeconds());
    // Saves made during the frame commit together at its end.
    bool batch = SaveStore::HasDefault();
    if (batch) SaveStore::Default().BeginBatch();

    World& world = World::Instance();
    SceneManager::Instance().Tick();
    world.RunStarts();
    EventSystem::Instance().Process();
    world.RunUpdates();
    RoutineScheduler::Instance().Step();
    Tweens::UpdateAll();
    for (auto& step : steps_) step();
    world.RunLateUpdates();
    world.FlushDestroyed();

    if (batch && SaveStore::HasDefault()) SaveStore::Default().CommitBatch();
    platform_.Present();
    // The first picture shows with only what it needs decoded; the rest of
    // the pictures are decoded on another thread and taken in as they come,
    // so no later screen or run decodes any.
    SpriteLibrary& pictures = SpriteLibrary::Instance();
    if (!picturesQueued_) {
        picturesQueued_ = true;
        pictures.QueueFolder();
    } else {
        pictures.LoadNextQueued();
    }
}

void Application::Run(long maxFrames) {
    for (long i = 0; !quit_ && (maxFrames < 0 || i < maxFrames); ++i) Frame();
}

void Application::SetAway(Away reason, bool away) {
    const bool was = paused();
    const unsigned bit = 1u << static_cast<unsigned>(reason);
    away_ = away ? away_ | bit : away_ & ~bit;
    if (paused() == was) return;
    World::Instance().SendApplicationPause(paused());
    if (SaveStore::HasDefault()) SaveStore::Default().CommitBatch();
}

void Application::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    World::Instance().SendApplicationQuit();
    World::Instance().Clear();
    RoutineScheduler::Instance().StopAll();
    if (SaveStore::HasDefault()) SaveStore::Default().CommitBatch();
}

}  // namespace engine
