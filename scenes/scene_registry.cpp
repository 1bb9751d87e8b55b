#include "scenes/scene_registry.h"

#include "engine/scene_manager.h"
#include "scenes/shared_objects.h"

namespace scenes {

void RegisterScenes() {
    auto& sm = engine::SceneManager::Instance();
    // The four scenes fill in as their screens are built.
    for (const char* name : {"Title", "Selection", "Map", "Main"}) {
        sm.Register(name, [] {
            AddAppManagers();
            AddCamera();
        });
    }
}

}  // namespace scenes
