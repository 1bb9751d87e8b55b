#pragma once
#include <optional>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/screen_shake.h"
#include "engine/singleton.h"

// Shakes the camera for every damage number. Survives scene loads; a later copy
// removes itself.
class ScreenShakeManager : public engine::PersistentSingleton<ScreenShakeManager> {
public:
    // Does nothing without a player.
    void Shake();
    void ShakeAtPosition(engine::Vec3 position);

    // The feedback player (null when none is set); the scene tunes it.
    engine::ScreenShakePlayer* player() { return feedback_ ? &*feedback_ : nullptr; }
    void SetPlayer(std::optional<engine::ScreenShakePlayer> player) { feedback_ = player; }

private:
    std::optional<engine::ScreenShakePlayer> feedback_ = engine::ScreenShakePlayer{};
};
