#pragma once
#include <string>

namespace scenes {

// Objects every scene holds, so that the game starts from any scene: the
// camera, and the app-wide managers (a later copy of a manager removes itself).
void AddCamera();
void AddAppManagers();

}  // namespace scenes
