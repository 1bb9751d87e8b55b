#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/content_check.h"

namespace engine {
class Application;
}

namespace scenes {

// The scenes a player can open, in play order.
inline constexpr std::array<const char*, 4> kSceneNames{"Title", "Selection", "Map", "Main"};
// The scene that opens first, as a build setting.
inline constexpr const char* kFirstScene = "Title";
// Holds only the app-wide managers; used to load the content before opening
// another scene directly (tools, tests, `app --scene Main`).
inline constexpr const char* kBootScene = "Boot";

// Registers the four scenes "Title", "Selection", "Map" and "Main" (and the
// boot scene) with the scene manager.
void RegisterScenes();

// Whether the content catalogue has finished loading.
bool ContentReady();

// Opens `scene` as the first scene. The first scene loads the content itself
// behind its loading screen; any other scene is opened once the boot scene has
// loaded the content (at most `maxFrames` frames). False if that never came.
bool OpenFirstScene(engine::Application& app, const std::string& scene, int maxFrames = 600);

enum class StartResult { Opened, ContentBroken, Failed };

// The game's start, given what the content check found: with findings, each
// is logged as an error and the content error screen opens instead of `scene`,
// so no battle starts and nothing is saved; without, OpenFirstScene.
StartResult StartGame(engine::Application& app, const std::string& scene,
                      std::vector<ContentFinding> findings);

}  // namespace scenes
