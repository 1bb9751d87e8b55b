#include "scenes/shared_objects.h"

#include "core/game_instance.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/slider.h"

namespace scenes {

void AddCamera() {
    auto& cam = engine::GameObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<engine::Camera>().orthographicSize = 4;
}

void AddAppManagers() {
    auto& root = engine::GameObject::Create("GameInstance");
    auto& gi = root.AddComponent<GameInstance>();
    // The loading screen covers everything until the content is in.
    auto& screen = engine::GameObject::Create("LoadingScreen", &root.transform());
    auto& slider = engine::GameObject::Create("LoadingSlider", &screen.transform());
    gi.loadingScreen = &screen;
    gi.loadingSlider = &slider.AddComponent<engine::Slider>();
    screen.SetActive(false);
}

}  // namespace scenes
