/*
 * Keeps named scene builders and runs queued loads against World. LoadSceneAsync queues an
 * operation the caller can watch; Tick advances the queue once per frame and hands ready loads to
 * Activate, which clears the old scene's objects and runs the builder.
 */
#include "engine/scene_manager.h"

#include "engine/log.h"
#include "engine/world.h"

namespace engine {

SceneManager& SceneManager::Instance() {
    static SceneManager m;
    return m;
}

void SceneManager::Register(const std::string& name, Builder builder) {
    builders_[name] = std::move(builder);
}

bool SceneManager::Has(const std::string& name) const { return builders_.count(name) > 0; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    if (!Has(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
        op->failed = true;
        op->isDone = true;
        return op;
    }
    queue_.push_back(op);
    return op;
}

void SceneManager::LoadScene(const std::string& name) {
    auto op = LoadSceneAsync(name);
    op->progress = 0.9f;
}

// With 3 load frames the step is 0.3, so the third tick reaches 0.9. The added 1e-6 keeps float
// rounding from costing a fourth tick, and min clamps the excess.
void SceneManager::Tick() {
    float step = 0.9f / static_cast<float>(loadFrames_);
    // Every pending load makes progress; only the oldest may switch the scene.
    for (auto& op : queue_)
        if (op->progress < 0.9f) op->progress = std::min(0.9f, op->progress + step + 1e-6f);
    while (!queue_.empty()) {
        auto op = queue_.front();
        if (op->progress < 0.9f || !op->allowSceneActivation) break;
        // Popped before the builder runs, so a load the builder itself requests joins a consistent
        // queue.
        queue_.pop_front();
        Activate(*op);
    }
}

void SceneManager::Activate(AsyncOperation& op) {
    World& w = World::Instance();
    w.UnloadSceneObjects();
    w.SetActiveSceneId(w.activeSceneId() + 1);
    activeName_ = op.sceneName;
    {
        BuildScope scope;
        builders_[op.sceneName]();
    }
    op.progress = 1;
    op.isDone = true;
}

// Registered builders survive a reset.
void SceneManager::Reset() {
    queue_.clear();
    activeName_.clear();
    loadFrames_ = kDefaultLoadFrames;
}

}  // namespace engine
