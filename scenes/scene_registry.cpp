/*
 * Ties scene names to the functions that build them and decides what opens at start. StartGame
 * either puts up the findings or hands over to OpenFirstScene, which for any scene but the first
 * runs frames in the boot scene until ContentReady holds. Scenes are loaded by name, so
 * RegisterScenes has to run earlier.
 */
#include "scenes/scene_registry.h"

#include <utility>

#include "core/game_instance.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "scenes/content_error_scene.h"
#include "scenes/main_scene.h"
#include "scenes/map_scene.h"
#include "scenes/selection_scene.h"
#include "scenes/shared_objects.h"
#include "scenes/title_scene.h"

namespace scenes {

void RegisterScenes() {
    auto& sm = engine::SceneManager::Instance();
    sm.Register("Title", BuildTitleScene);
    sm.Register("Selection", BuildSelectionScene);
    sm.Register("Map", BuildMapScene);
    sm.Register("Main", BuildMainScene);
    sm.Register(kContentErrorScene, BuildContentErrorScene);
    sm.Register(kBootScene, [] {
        AddAppManagers();
        AddCamera();
    });
}

bool ContentReady() {
    return GameInstance::Instance && GameInstance::Instance->IsDataLoaded;
}

bool OpenFirstScene(engine::Application& app, const std::string& scene, int maxFrames) {
    auto& sm = engine::SceneManager::Instance();
    if (scene == kFirstScene) {
        sm.LoadScene(scene);
        return true;
    }
    sm.LoadScene(kBootScene);
    // Tested before each frame, so content that is already there costs no frame.
    for (int i = 0; i < maxFrames && !ContentReady(); ++i) app.Frame();
    // The loop also ends when the frames run out; content that arrives on the last one still
    // counts.
    if (!ContentReady()) {
        engine::Log::Error("The content did not load; cannot open " + scene);
        return false;
    }
    sm.LoadScene(scene);
    return true;
}

StartResult StartGame(engine::Application& app, const std::string& scene,
                      std::vector<ContentFinding> findings) {
    if (findings.empty())
        return OpenFirstScene(app, scene) ? StartResult::Opened : StartResult::Failed;
    const std::size_t n = findings.size();
    engine::Log::Error("The game's content is damaged (" + std::to_string(n) +
                       (n == 1 ? " problem" : " problems") + "); the game does not start");
    for (const auto& f : findings) engine::Log::Error(FormatFinding(f));
    // Handed over before the error scene loads, and after the count and the log have used the
    // list, because the move empties it.
    SetContentFindings(std::move(findings));
    engine::SceneManager::Instance().LoadScene(kContentErrorScene);
    return StartResult::ContentBroken;
}

}  // namespace scenes
