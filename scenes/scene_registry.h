#pragma once

namespace scenes {

// The scene that opens first, as a build setting.
inline constexpr const char* kFirstScene = "Title";

// Registers the four scenes "Title", "Selection", "Map" and "Main" with the
// scene manager.
void RegisterScenes();

}  // namespace scenes
