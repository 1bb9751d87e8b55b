#pragma once
#include <string>

namespace scenes {

// Objects every scene holds, so that the game starts from any scene: the
// camera, and the app-wide managers (a later copy of a manager removes itself).
void AddCamera();
void AddAppManagers();

// Until a scene's screens are built: its name and a button to the next scene.
void AddPlaceholderScreen(const std::string& sceneName, const std::string& nextScene);

}  // namespace scenes
