#include "scenes/main_scene.h"

#include <string>

#include "battle/battle_manager.h"
#include "battle/card_action.h"
#include "battle/card_manager.h"
#include "battle/dice_manager.h"
#include "battle/enemy_manager.h"
#include "battle/enhancer_manager.h"
#include "battle/flow_manager.h"
#include "battle/game_manager.h"
#include "battle/horizontal_layout_manager.h"
#include "battle/player_manager.h"
#include "core/game_instance.h"
#include "core/level_manager.h"
#include "core/localization_helper.h"
#include "core/style.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "scenes/board_templates.h"
#include "scenes/combatant_templates.h"
#include "scenes/shared_objects.h"
#include "scenes/ui_builder.h"
#include "ui/resolution_based_camera_setup.h"

namespace scenes {

using engine::GameObject;
using engine::Vec3;

namespace {

// The battle camera fits itself to the screen shape (7.25 or 8 units half
// height); the background covers the wider of the two views.
constexpr float kBackgroundHalfHeight = ResolutionBasedCameraSetup::kTabletSize;
constexpr Vec3 kBackgroundPosition{0, -0.5f, 0};
constexpr float kGroundY = 0.5f;
// Laid out for the narrowest view (4:3, about 21 units wide), so every shape
// from 4:3 to 21:9 shows the whole board.
// Squad places, the leader's first.
constexpr float kSquadX[3] = {-2.3f, -5.3f, -8.3f};
// Enemy places 0 to 3 (three enemies use 0, 1, 2; two use 0 and 3).
constexpr float kEnemyX[4] = {3.2f, 6.1f, 9.0f, 7.6f};
// The leader's card row stands at the centre under the dice row; the other
// rows wait below the screen under their members and slide up when they lead.
constexpr Vec3 kCardCentre{0, -5.7f, 0};
constexpr float kCardHomeDrop = -4.6f;
constexpr Vec3 kDiceRow{0, -2.4f, 0};

void AddBattleCamera() {
    AddCamera();
    if (auto* cam = engine::Camera::main()) cam->gameObject().AddComponent<ResolutionBasedCameraSetup>();
    auto& bg = GameObject::Create("Background");
    bg.transform().SetLocalPosition(kBackgroundPosition);
    auto& r = bg.AddComponent<engine::SpriteRenderer>();
    r.spriteName = "background_battle";
    r.sortingLayerName = "Background";
    // Wide enough for every screen shape from 4:3 to 21:9.
    r.size = engine::Vec2{2 * kBackgroundHalfHeight * 2.4f, 2 * kBackgroundHalfHeight * 1.1f};
}

std::vector<engine::Ref<GameObject>> Places(engine::Transform& parent, const char* name, const float* xs, int n) {
    std::vector<engine::Ref<GameObject>> places;
    for (int i = 0; i < n; ++i) {
        auto& p = GameObject::Create(std::string(name) + std::to_string(i), &parent);
        p.transform().SetLocalPosition({xs[i], kGroundY, 0});
        places.emplace_back(p);
    }
    return places;
}

void AddSquadLineUp(engine::Transform& uiRoot) {
    auto& g = GameObject::Create("PlayerManager");
    auto& pm = g.AddComponent<PlayerManager>();
    pm.playerTemplate = combatant_templates::PlayerTemplate();
    pm.spawnPositions = Places(g.transform(), "SquadPlace", kSquadX, 3);
    auto& line = g.AddComponent<engine::LineRenderer>();
    line.width = 0.12f;
    line.color = style::kAccent;
    line.sortingLayerName = "Effects";

    // The swap counter, top left.
    using namespace ui_builder;
    auto& panel = MakeImage(uiRoot, "SwapCounter", At({0, 1}, {150, -70}, {220, 90}), "panel");
    auto& icon = MakeImage(panel.transform(), "SwapIcon", At({0, 0.5f}, {50, 0}, {64, 64}), "icon_swap");
    pm.swapIcon = &icon.gameObject();
    pm.swapText = &MakeText(panel.transform(), "SwapText", At({0, 0.5f}, {140, 0}, {110, 70}), "4",
                            style::kTextHeading, style::kText, engine::TextAnchor::MiddleCenter, true);
    auto& rising = MakeText(panel.transform(), "SwapChange", At({0, 0.5f}, {140, -40}, {110, 60}), "",
                            style::kTextBody, style::kText, engine::TextAnchor::MiddleCenter, true);
    pm.animatedText = &rising;
    rising.gameObject().SetActive(false);
}

void AddEnemyLineUp() {
    auto& g = GameObject::Create("EnemyManager");
    auto& em = g.AddComponent<EnemyManager>();
    em.enemyTemplate = combatant_templates::EnemyTemplate();
    em.spawnPositions = Places(g.transform(), "EnemyPlace", kEnemyX, 4);
}

void AddCardRows(CardAction& table) {
    auto& g = GameObject::Create("CardManager");
    auto& cm = g.AddComponent<CardManager>();
    cm.cardObj = board_templates::CardTemplate(&table);
    auto& rows = GameObject::Create("CardRows", &g.transform());
    rows.transform().SetLocalPosition(kCardCentre);
    for (int i = 0; i < 3; ++i) {
        auto& row = GameObject::Create("CardRow" + std::to_string(i), &rows.transform());
        row.transform().SetLocalPosition({kSquadX[i] - kCardCentre.x, kCardHomeDrop, 0});
        auto& layout = row.AddComponent<HorizontalLayoutManager>();
        layout.spacing = board_templates::kCardWidth * 1.06f;
        cm.cardLayouts[static_cast<size_t>(i)] = &layout;
    }
}

void AddDiceRow() {
    auto& g = GameObject::Create("DiceManager");
    g.transform().SetLocalPosition(kDiceRow);
    auto& row = g.AddComponent<HorizontalLayoutManager>();
    row.spacing = board_templates::kDieSize * 1.25f;
    g.AddComponent<DiceManager>().diceObj = board_templates::DiceTemplate();
}

// The turn label (top centre) and the End Turn button (right, above the cards);
// the turn flow shows the button once a turn has started.
void AddTurnControls(engine::Transform& uiRoot) {
    using namespace ui_builder;
    auto& fm = GameObject::Create("FlowManager").AddComponent<FlowManager>();
    auto& panel = MakeImage(uiRoot, "TurnPanel", At({0.5f, 1}, {0, -60}, {300, 80}), "panel");
    fm.turnText = &MakeText(panel.transform(), "TurnText", Fill(), "", style::kTextHeading, style::kText,
                            engine::TextAnchor::MiddleCenter, true);
    auto& endTurn = MakeButton(uiRoot, "EndTurnButton", At({1, 0}, {-210, 330}, {320, style::kButtonHeight}),
                               LocalizationHelper::GetLocalizedText("end_turn_txt"),
                               [] {
                                   if (FlowManager::Instance) FlowManager::Instance->EndTurn();
                               });
    fm.endTurnButton = &endTurn;
}

}  // namespace

void BuildMainScene() {
    AddAppManagers();
    AddBattleCamera();
    auto& canvas = ui_builder::MakeCanvas("MainCanvas");
    GameObject::Create("GameManager").AddComponent<GameManager>();
    AddTurnControls(canvas.transform());
    GameObject::Create("EnhancerManager").AddComponent<EnhancerManager>();
    // The card effect table's own skill list (the content is in by now).
    auto& cardAction = GameObject::Create("CardAction").AddComponent<CardAction>();
    if (GameInstance::Instance) cardAction.skillData = GameInstance::Instance->SkillDataList;
    AddSquadLineUp(canvas.transform());
    AddEnemyLineUp();
    AddCardRows(cardAction);
    AddDiceRow();
    GameObject::Create("BattleManager").AddComponent<BattleManager>();

    // Until the battle's own screens land: a way back to the title.
    ui_builder::MakeButton(canvas.transform(), "NextButton",
                           ui_builder::At({1, 1}, {-200, -70}, {340, style::kButtonHeight}),
                           LocalizationHelper::GetLocalizedText(
                               "btn_next_scene", LocalizationHelper::GetLocalizedText("scene_Title")),
                           [] {
                               if (LevelManager::Instance) LevelManager::Instance->LoadScene("Title", "CrossFade", 0);
                           });
}

}  // namespace scenes
