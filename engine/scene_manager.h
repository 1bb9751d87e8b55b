#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

// Progress of an asynchronous scene load: 0 to 0.9 while loading; with
// activation held it stays at 0.9 until allowSceneActivation is set, then the
// scene is switched and isDone becomes true (progress 1).
struct AsyncOperation {
    std::string sceneName;
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
    bool failed = false;  // the scene is not registered
};

// Scenes registered by name with a builder that creates their objects. A load
// replaces every object that is not persistent; all objects of the new scene are
// created (in one build scope) before any of them runs its first-frame step.
class SceneManager {
public:
    using Builder = std::function<void()>;
    static SceneManager& Instance();

    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const;
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Switches on the next frame, without a hold.
    void LoadScene(const std::string& name);
    const std::string& ActiveSceneName() const { return activeName_; }

    // Main loop, once per frame: advances the loads and switches scenes.
    void Tick();
    bool IsLoading() const { return !queue_.empty(); }
    // Frames an asynchronous load takes to reach 0.9.
    void SetLoadFrames(int frames) { loadFrames_ = frames < 1 ? 1 : frames; }
    // Forget loads in progress and restore the load speed (tests).
    void Reset();

private:
    void Activate(AsyncOperation& op);
    std::map<std::string, Builder> builders_;
    std::deque<std::shared_ptr<AsyncOperation>> queue_;
    std::string activeName_;
    static constexpr int kDefaultLoadFrames = 3;
    int loadFrames_ = kDefaultLoadFrames;
};

}  // namespace engine
