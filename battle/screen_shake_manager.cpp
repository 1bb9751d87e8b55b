/*
 * Hands both kinds of shake request on to the feedback player.
 */
#include "battle/screen_shake_manager.h"

#include "engine/game_object.h"

void ScreenShakeManager::Shake() {
    if (feedback_) feedback_->Play();
}

void ScreenShakeManager::ShakeAtPosition(engine::Vec3 position) {
    if (feedback_) feedback_->PlayAt(position, 1);
}
