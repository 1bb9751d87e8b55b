#pragma once
#include <string>
#include <vector>

#include "core/squad_profile.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

// The screen layer of the "Map" scene and the hub the run's screens reach:
// map music, the run's enhancers, the coin counter, the run's title and
// colour, the rest panel, the battle cover, and the openers of the overlays.
class MapCanvas : public engine::SceneSingleton<MapCanvas> {
public:
    // Set in the scene.
    engine::Template enhancerObj;
    engine::Ref<engine::RectTransform> enhancerParent;
    engine::Ref<engine::GameObject> restCanvasObj;
    engine::Ref<engine::Text> coinText;
    // The same count on the screens that cover the bar (the shop).
    std::vector<engine::Ref<engine::Text>> coinCopies;
    engine::Ref<engine::Text> runTitleTxt;
    engine::Ref<engine::Text> runDescriptionTxt;
    engine::Ref<engine::GameObject> placeHolderImage;
    engine::Ref<engine::GameObject> titleReveal;
    engine::Ref<engine::GameObject> mapGenerator;
    engine::Ref<engine::SpriteRenderer> mapSpriteRenderer;
    engine::Ref<engine::GameObject> uiMover;
    std::vector<engine::Color> mapColors;
    // Every screen that opens over the map; while one is up the map takes no input.
    std::vector<engine::Ref<engine::GameObject>> overlays;

    engine::RoutineHandle coinUpdateRoutine;
    std::vector<SquadProfilePtr> squadProfileList;

    void UpdateCoins(int targetCoins);
    void UpdateColors();
    void ShowRest();
    void ShowInventory();
    void ShowShop();
    void ShowUnknown();
    void ShowRewards();

    bool IsOverlayOpen() const;

protected:
    void OnRegistered() override;
    void Start() override;

private:
    engine::Routine UpdateCoinsRoutine(int targetCoins);
    void ShowCoinCount(int coins);
};
