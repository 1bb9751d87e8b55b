#include "scenes/scene_registry.h"

#include <string>
#include <utility>

#include "engine/scene_manager.h"
#include "scenes/shared_objects.h"

namespace scenes {

void RegisterScenes() {
    auto& sm = engine::SceneManager::Instance();
    // Each scene shows its name and leads to the next until its screens land.
    const std::pair<const char*, const char*> order[] = {
        {"Title", "Selection"}, {"Selection", "Map"}, {"Map", "Main"}, {"Main", "Title"}};
    for (auto [name, next] : order) {
        std::string scene = name, following = next;
        sm.Register(scene, [scene, following] {
            AddAppManagers();
            AddCamera();
            AddPlaceholderScreen(scene, following);
        });
    }
}

}  // namespace scenes
