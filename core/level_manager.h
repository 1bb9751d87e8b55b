#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/scene_transition.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/scene_manager.h"
#include "engine/singleton.h"
#include "engine/ui/slider.h"

// Changes scenes: covers the screen with a transition, loads the scene in the
// background behind a progress bar, switches, and uncovers the screen. One load
// at a time; requests during a load are dropped. Survives scene loads.
class LevelManager : public engine::PersistentSingleton<LevelManager> {
public:
    // Set in the scene.
    engine::Ref<engine::GameObject> loadingScreen;
    engine::Ref<engine::Slider> progressBar;
    engine::Ref<engine::GameObject> transitionContainer;

    bool isLoading = false;
    bool IsLoading() const { return isLoading; }

    static constexpr float kActivationHold = 0.2f;

    // Does nothing while a load runs; otherwise starts the load and returns.
    void LoadScene(const std::string& sceneName, const std::string& transitionName, float delay);

    const std::vector<engine::Ref<SceneTransition>>& Transitions() const { return transitions_; }
    // The scene load of the running sequence, if any.
    const engine::AsyncOperation* CurrentOperation() const { return operation_.get(); }

protected:
    void Start() override;

private:
    engine::Routine LoadSequence(std::string sceneName, std::string transitionName, float delay, int generation);
    bool Current(int generation) const { return generation == generation_; }

    std::vector<engine::Ref<SceneTransition>> transitions_;
    bool transitionsCollected_ = false;
    // The newest load owns the flag, the transition and the screens.
    int generation_ = 0;
    engine::RoutineHandle running_;
    std::shared_ptr<engine::AsyncOperation> operation_;
    engine::Ref<SceneTransition> activeTransition_;
};
