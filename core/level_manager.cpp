/*
 * Runs a scene change as one routine: wait, cover, load in the background, hold, activate,
 * uncover. Start gathers the transitions from the container, and LoadScene refuses to work before
 * that. While isLoading is set further requests are turned away; the generation number is compared
 * before the last step clears it.
 */
#include "core/level_manager.h"

#include <functional>

#include "engine/log.h"

void LevelManager::Start() {
    transitions_.clear();
    if (transitionContainer) {
        // Active objects only, in hierarchy order.
        std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& g) {
            // An inactive object ends the walk for its whole subtree.
            if (!g.activeInHierarchy()) return;
            for (SceneTransition* t : g.GetComponents<SceneTransition>()) transitions_.emplace_back(t);
            for (engine::Transform* child : g.transform().children()) walk(child->gameObject());
        };
        walk(*transitionContainer);
    }
    transitionsCollected_ = true;
}

void LevelManager::LoadScene(const std::string& sceneName, const std::string& transitionName, float delay) {
    if (isLoading) return;
    if (!transitionsCollected_) {
        engine::Log::Error("Scene transitions are not ready yet; cannot load " + sceneName);
        return;
    }
    // A caller may clear the flag to start a load while an older one still
    // runs (typically its fade-out): the older one stops touching anything.
    if (running_.IsRunning()) {
        StopRoutine(running_);
        // The stopped routine can no longer release its scene, so an unfinished load is let
        // through here.
        if (operation_ && !operation_->isDone) operation_->allowSceneActivation = true;
        if (activeTransition_) activeTransition_->Interrupt();
    }
    ++generation_;
    running_ = StartRoutine(LoadSequence(sceneName, transitionName, delay, generation_));
}

engine::Routine LevelManager::LoadSequence(std::string sceneName, std::string transitionName, float delay,
                                           int generation) {
    isLoading = true;
    co_await engine::WaitUnscaled(delay);  // a paused battle still leaves

    SceneTransition* transition = nullptr;
    for (auto& t : transitions_)
        if (t && t->gameObject().name() == transitionName) {
            transition = t.Get();
            break;
        }
    if (!transition) {
        engine::Log::Error("Scene transition not found: " + transitionName);
        isLoading = false;
        co_return;
    }
    activeTransition_ = transition;

    operation_ = engine::SceneManager::Instance().LoadSceneAsync(sceneName);
    // Leaves before the transition plays, so the screen has not been covered.
    if (operation_->failed) {  // the scene manager names the scene in its error
        isLoading = false;
        co_return;
    }
    // Holds the new scene back until the screen is covered and the bar has been shown full.
    operation_->allowSceneActivation = false;

    co_await transition->AnimateTransitionIn();
    if (loadingScreen) loadingScreen->SetActive(true);

    auto op = operation_;
    while (true) {
        float p = op->progress;
        // The load counts as finished at 0.9, so the bar is scaled to that: a progress of 0.45
        // shows as 0.5.
        if (p < 0.9f) {
            if (progressBar) progressBar->SetValue(p / 0.9f);
            co_await engine::NextFrame();
            continue;
        }
        if (progressBar) progressBar->SetValue(1);
        co_await engine::WaitUnscaled(kActivationHold);
        op->allowSceneActivation = true;
        break;
    }
    while (!op->isDone) co_await engine::NextFrame();

    if (loadingScreen) loadingScreen->SetActive(false);
    if (activeTransition_) co_await activeTransition_->AnimateTransitionOut();
    if (Current(generation)) isLoading = false;
}
