#pragma once
#include "engine/camera.h"
#include "engine/game_object.h"

namespace testing_support {

// The scene's main camera: an object tagged "MainCamera", as every scene has.
inline engine::Camera& AddMainCamera(float orthographicSize) {
    auto& object = engine::GameObject::Create("Main Camera");
    object.SetTag("MainCamera");
    auto& camera = object.AddComponent<engine::Camera>();
    camera.orthographicSize = orthographicSize;
    return camera;
}

}  // namespace testing_support
