// A content holder for tests that fill the catalogue lists themselves.
#pragma once
#include "core/game_instance.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace testing_support {

// The GameInstance, inactive so it never loads (and never awakes), registered
// as the instance. `persistent` keeps it across scene loads.
inline GameInstance& InertContent(bool persistent = false) {
    auto& holder = engine::GameObject::Create("GameInstance");
    holder.SetActive(false);
    if (persistent) engine::DontDestroyOnLoad(holder);
    GameInstance& content = holder.AddComponent<GameInstance>();
    GameInstance::Instance = &content;
    return content;
}

}  // namespace testing_support
