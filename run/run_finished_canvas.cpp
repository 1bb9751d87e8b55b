#include "run/run_finished_canvas.h"

#include "core/level_manager.h"
#include "engine/game_object.h"
#include "engine/ui/ui_image.h"

void RunFinishedCanvas::Init(std::vector<std::string> enhancerSprites, std::string stats,
                             std::string unlockMessage) {
    if (statsText) statsText->SetText(std::move(stats));
    if (unlockText) unlockText->SetText(std::move(unlockMessage));
    if (!enhancerParent) return;

    engine::Transform& row = enhancerParent->transform();
    // Destroyed objects leave at the end of the frame, so the old icons go in
    // the frame the new ones appear.
    std::vector<engine::Transform*> old = row.children();
    for (engine::Transform* child : old) engine::Destroy(&child->gameObject());

    for (const std::string& sprite : enhancerSprites) {
        // Made in the row with identity local values, so it takes the row's scale.
        auto& icon = engine::GameObject::Create("EnhancerIcon", &row);
        engine::RectTransform::Of(icon);
        auto& image = icon.AddComponent<engine::UiImage>();
        image.SetSprite(sprite);
        image.preserveAspect = true;
    }
}

void RunFinishedCanvas::LoadMainMenu() {
    if (LevelManager::Instance) LevelManager::Instance->LoadScene("Title", "CrossFade", 0);
}
