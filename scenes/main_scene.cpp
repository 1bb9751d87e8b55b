#include "scenes/main_scene.h"

#include "battle/enemy_manager.h"
#include "battle/game_manager.h"
#include "core/level_manager.h"
#include "core/localization_helper.h"
#include "core/style.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "scenes/board_preview.h"
#include "scenes/shared_objects.h"
#include "scenes/ui_builder.h"

namespace scenes {

using engine::GameObject;

namespace {

// The long-screen layout of the battle camera (the camera-fitting rule sets it
// per screen shape once it lands).
constexpr float kBattleCameraSize = 7.25f;
constexpr engine::Vec3 kBattleCameraPosition{0, -1, 0};

void AddBattleCamera() {
    AddCamera();
    if (auto* cam = engine::Camera::main()) {
        cam->orthographicSize = kBattleCameraSize;
        cam->transform().SetLocalPosition(kBattleCameraPosition);
    }
    auto& bg = GameObject::Create("Background");
    bg.transform().SetLocalPosition(kBattleCameraPosition);
    auto& r = bg.AddComponent<engine::SpriteRenderer>();
    r.spriteName = "background_battle";
    r.sortingLayerName = "Background";
    // Wide enough for every screen shape from 4:3 to 21:9.
    r.size = engine::Vec2{2 * kBattleCameraSize * 2.4f, 2 * kBattleCameraSize * 1.35f};
}

}  // namespace

void BuildMainScene() {
    AddAppManagers();
    AddBattleCamera();
    GameObject::Create("GameManager").AddComponent<GameManager>();
    GameObject::Create("EnemyManager").AddComponent<EnemyManager>();
    GameObject::Create("Board").AddComponent<BoardPreview>();

    // Until the battle's own screens land: a way back to the title.
    auto& canvas = ui_builder::MakeCanvas("MainCanvas");
    ui_builder::MakeButton(canvas.transform(), "NextButton",
                           ui_builder::At({1, 1}, {-200, -70}, {340, style::kButtonHeight}),
                           LocalizationHelper::GetLocalizedText(
                               "btn_next_scene", LocalizationHelper::GetLocalizedText("scene_Title")),
                           [] {
                               if (LevelManager::Instance) LevelManager::Instance->LoadScene("Title", "CrossFade", 0);
                           });
}

}  // namespace scenes
