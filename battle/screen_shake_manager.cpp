#include "battle/screen_shake_manager.h"

#include "engine/game_object.h"

void ScreenShakeManager::Awake() {
    if (Instance != nullptr && Instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void ScreenShakeManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ScreenShakeManager::Shake() {
    if (feedback_) feedback_->Play();
}

void ScreenShakeManager::ShakeAtPosition(engine::Vec3 position) {
    if (feedback_) feedback_->PlayAt(position, 1);
}
