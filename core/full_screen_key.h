#pragma once
#include "engine/singleton.h"

// F11 and Alt+Enter switch full screen on and off from any screen, and keep
// the choice as the settings' toggle does. Survives scene loads.
class FullScreenKey : public engine::PersistentSingleton<FullScreenKey> {
public:
    // The saved choice turned over, applied and saved.
    static void Toggle();
    // How many times the keys have switched it, for screens that show the choice.
    static long Switches() { return switches_; }

protected:
    void Update() override;

private:
    static inline long switches_ = 0;
};
