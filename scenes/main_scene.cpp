#include "scenes/main_scene.h"

#include <array>
#include <string>

#include "battle/battle_manager.h"
#include "battle/card_action.h"
#include "battle/card_manager.h"
#include "battle/dice_manager.h"
#include "battle/enemy_manager.h"
#include "battle/enhancer_actions.h"
#include "battle/enhancer_manager.h"
#include "battle/flow_manager.h"
#include "battle/game_manager.h"
#include "battle/gameover_screen.h"
#include "battle/horizontal_layout_manager.h"
#include "battle/ingame_canvas.h"
#include "battle/player_manager.h"
#include "core/game_instance.h"
#include "core/localization_helper.h"
#include "core/style.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "overlays/ui_tooltip.h"
#include "run/run_finished_canvas.h"
#include "scenes/board_templates.h"
#include "scenes/combatant_templates.h"
#include "scenes/enhancer_template.h"
#include "scenes/inventory_screen.h"
#include "scenes/run_menu.h"
#include "scenes/shared_objects.h"
#include "scenes/tooltip_panel.h"
#include "scenes/tutorial_pages.h"
#include "scenes/ui_builder.h"
#include "ui/resolution_based_camera_setup.h"

namespace scenes {

using ui_builder::Term;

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
constexpr Vec3 kCardCentre{0, -5.75f, 0};
// Deep enough to stay out of sight when a narrow screen widens the view.
constexpr float kCardHomeDrop = -14.0f;
constexpr Vec3 kDiceRow{0, -2.4f, 0};
// From the centre to past the outermost combatant's body and bar.
constexpr float kBoardHalfWidth = 9.8f;

void AddBattleCamera() {
    AddCamera();
    if (auto* cam = engine::Camera::main())
        // The whole line-up, squad to last enemy, on any shape narrower than 4:3.
        cam->gameObject().AddComponent<ResolutionBasedCameraSetup>().minimumHalfWidth = kBoardHalfWidth;
}

// One backdrop per map of the run, tinted like that map; the outcome keeper
// shows the current map's. The first is up until it decides.
std::vector<engine::Ref<GameObject>> AddBackgrounds() {
    std::vector<engine::Ref<GameObject>> backgrounds;
    for (int i = 0; i < 3; ++i) {
        auto& bg = GameObject::Create("Background" + std::to_string(i));
        bg.transform().SetLocalPosition(kBackgroundPosition);
        auto& r = bg.AddComponent<engine::SpriteRenderer>();
        r.spriteName = "background_battle";
        r.sortingLayerName = "Background";
        r.color = style::kMapRunColors[i];
        // Wide enough for every screen shape up to 21:9, high enough for the
        // view a narrow one widens to (half a 1080p screen).
        r.size = engine::Vec2{2 * kBackgroundHalfHeight * 2.4f, 2 * kBackgroundHalfHeight * 1.7f};
        bg.SetActive(i == 0);
        backgrounds.emplace_back(bg);
    }
    return backgrounds;
}

std::vector<engine::Ref<GameObject>> Places(engine::Transform& parent, const char* name,
                                            const float* xs, int n) {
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
    auto& icon =
        MakeImage(panel.transform(), "SwapIcon", At({0, 0.5f}, {50, 0}, {64, 64}), "icon_swap");
    pm.swapIcon = &icon.gameObject();
    auto& swapTip = icon.gameObject().AddComponent<UITooltip>();
    swapTip.tooltipTitle = "tooltip_swaps_title";
    swapTip.tooltipText = "tooltip_swaps";
    pm.swapText =
        &MakeText(panel.transform(), "SwapText", At({0, 0.5f}, {140, 0}, {110, 70}), "4",
                  style::kTextHeading, style::kText, engine::TextAnchor::MiddleCenter, true);
    auto& rising =
        MakeText(panel.transform(), "SwapChange", At({0, 0.5f}, {140, -40}, {110, 60}), "",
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
    row.keepsPlaces = true;  // a placed die leaves the others under the pointer
    g.AddComponent<DiceManager>().diceObj = board_templates::DiceTemplate();
}

// The turn label (top centre) and the End Turn button (right, above the cards,
// in from the edge by the room a hovered button's gems take); the turn flow
// shows the button once a turn has started.
void AddTurnControls(engine::Transform& uiRoot) {
    using namespace ui_builder;
    auto& fm = GameObject::Create("FlowManager").AddComponent<FlowManager>();
    // Beside the swap counter; the top right is the enhancer bar's.
    auto& panel = MakeImage(uiRoot, "TurnPanel", At({0, 1}, {430, -60}, {300, 80}), "panel");
    fm.turnText = &MakeText(panel.transform(), "TurnText", Fill(), "", style::kTextHeading,
                            style::kText, engine::TextAnchor::MiddleCenter, true);
    auto& endTurn =
        MakeButton(uiRoot, "EndTurnButton", At({1, 0}, {-240, 330}, {320, style::kButtonHeight}),
                   LocalizationHelper::GetLocalizedText("end_turn_txt"), [] {
                       if (FlowManager::Instance) FlowManager::Instance->EndTurn();
                   });
    fm.endTurnButton = &endTurn;
}

// The enhancer bar in the top right corner: rows of tiles from the right,
// fourteen to a row, so two rows hold every kind and stay clear of the
// leader's intents and the enemies' on every screen shape from 4:3 on.
void AddEnhancerBar(engine::Transform& uiRoot) {
    using namespace ui_builder;
    auto& g = GameObject::Create("EnhancerManager");
    auto& manager = g.AddComponent<EnhancerManager>();
    g.AddComponent<EnhancerActions>();
    const enhancer_template::Look look;
    const engine::Vec2 cell{look.width, look.height()};
    constexpr int kColumns = 14;
    constexpr float kGap = 4;
    auto& bar = MakeRect(
        uiRoot, "EnhancerBar",
        At({1, 1}, {-24, -16}, {kColumns * (cell.x + kGap) - kGap, 2 * cell.y + kGap}, {1, 1}));
    auto& grid = bar.AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = cell;
    grid.spacing = {kGap, kGap};
    grid.constraintCount = kColumns;
    grid.childAlignment = engine::TextAnchor::UpperRight;
    manager.enhancerParent = &engine::RectTransform::Of(bar);
    manager.enhancerObj = enhancer_template::EnhancerTemplate(look);
}

// ---- The battle's outcome screens, all on the battle canvas above the board ----

void ToTitle() {
    if (GameManager::Instance) GameManager::Instance->LoadMainMenu();
}

// Caption and value labels of the game-over statistics, in the panel's order.
struct StatRow {
    const char* captionTerm;
    engine::Ref<engine::Text> GameoverScreen::*label;
};
constexpr std::array<StatRow, 8> kStatRows{{
    {"stat_play_time", &GameoverScreen::timePlayedTxt},
    {"stat_ascension_level", &GameoverScreen::ascensionTxt},
    {"stat_enemies_killed", &GameoverScreen::enemiesKilledTxt},
    {"stat_damage_dealt", &GameoverScreen::damageDealtTxt},
    {"stat_damage_received", &GameoverScreen::damageReceivedTxt},
    {"stat_cards_collected", &GameoverScreen::cardsCollectedTxt},
    {"stat_dice_used", &GameoverScreen::diceUsedTxt},
    {"stat_coins_collected", &GameoverScreen::coinsCollectedTxt},
}};

// The defeat: title, the run's eight figures as a table, back to the title.
GameObject& AddGameoverPanel(engine::Transform& uiRoot) {
    using namespace ui_builder;
    auto& root = MakeRect(uiRoot, "GameoverScreen", Fill());
    MakeBackdrop(root.transform(), "Dim");
    auto& window = MakeWindow(root.transform(), "Window", At({0.5f, 0.5f}, {0, 0}, {1000, 900}),
                              style::kHealth);
    auto& w = window.transform();
    MakeText(w, "Title", At({0.5f, 1}, {0, -100}, {900, 100}), Term("game_over"), style::kTextTitle,
             style::kHealth, engine::TextAnchor::MiddleCenter, true);
    MakeText(w, "Subtitle", At({0.5f, 1}, {0, -168}, {900, 44}), Term("game_over_subtitle"),
             style::kTextBody, style::kTextDim);

    auto& screen = root.AddComponent<GameoverScreen>();
    constexpr float kRowTop = -220, kRowStep = 64, kRowHeight = 56, kRowWidth = 820;
    for (size_t i = 0; i < kStatRows.size(); ++i) {
        // Every other row a shade lighter, so the eye keeps its line.
        engine::Color shade = style::Hex(0x2A3150, i % 2 == 0 ? 0.9f : 0.45f);
        auto& row = MakeImage(w, std::string("Stat_") + kStatRows[i].captionTerm,
                              At({0.5f, 1}, {0, kRowTop - kRowStep * static_cast<float>(i)},
                                 {kRowWidth, kRowHeight}, {0.5f, 1}),
                              "", shade);
        row.raycastTarget = false;
        auto& caption = MakeText(row.transform(), "Caption", Fill(), Term(kStatRows[i].captionTerm),
                                 style::kTextBody, style::kTextDim, engine::TextAnchor::MiddleLeft);
        caption.rectTransform().SetOffsetMin({28, 0});
        auto& value = MakeText(row.transform(), "Value", Fill(), "", style::kTextNumber,
                               style::kText, engine::TextAnchor::MiddleRight, true);
        value.rectTransform().SetOffsetMax({-28, 0});
        screen.*(kStatRows[i].label) = &value;
    }
    MakeButton(w, "MainMenuButton", At({0.5f, 0}, {0, 84}, {420, style::kButtonHeight}),
               Term("btn_main_menu"), ToTitle);
    return root;
}

// The run's end after the last boss: title, what the win unlocked, the
// figures, the enhancers collected, back to the title.
GameObject& AddRunFinishedScreen(engine::Transform& uiRoot) {
    using namespace ui_builder;
    auto& root = MakeRect(uiRoot, "RunFinishedCanvas", Fill());
    MakeBackdrop(root.transform(), "Dim", 0.8f);
    auto& window = MakeWindow(root.transform(), "Window", At({0.5f, 0.5f}, {0, 0}, {1300, 990}),
                              style::kAccent);
    auto& w = window.transform();
    auto& canvas = root.AddComponent<RunFinishedCanvas>();

    MakeText(w, "Title", At({0.5f, 1}, {0, -90}, {1200, 100}), Term("run_complete"),
             style::kTextTitle, style::kAccent, engine::TextAnchor::MiddleCenter, true);
    MakeText(w, "Subtitle", At({0.5f, 1}, {0, -150}, {1200, 44}), Term("run_complete_subtitle"),
             style::kTextBody, style::kTextDim);
    canvas.unlockText =
        // From the top: the message ends in a line break, which must not push it up.
        &MakeText(w, "UnlockText", At({0.5f, 1}, {0, -186}, {1200, 108}, {0.5f, 1}), "",
                  style::kTextBody + 2, style::kGold, engine::TextAnchor::UpperCenter, true);

    auto& statsBox = MakeImage(w, "StatsBox", At({0.5f, 1}, {0, -296}, {760, 330}, {0.5f, 1}), "",
                               style::Hex(0x161A28, 0.85f));
    statsBox.raycastTarget = false;
    auto& stats =
        MakeText(statsBox.transform(), "StatsText", Fill(), "", style::kTextBody, style::kText);
    stats.alignment = engine::TextAnchor::MiddleCenter;
    stats.lineSpacing = 1.1f;
    canvas.statsText = &stats;

    MakeText(w, "EnhancersCaption", At({0.5f, 1}, {0, -664}, {1200, 44}),
             Term("enhancers_collected"), style::kTextBody, style::kTextDim);
    // Icons keep their picture's shape and shrink together when many share the row.
    auto& row = MakeRect(w, "EnhancerRow", At({0.5f, 1}, {0, -690}, {1180, 112}, {0.5f, 1}));
    auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing = 16;
    layout.childAlignment = engine::TextAnchor::MiddleCenter;
    layout.childControlWidth = true;
    layout.childControlHeight = true;
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = true;
    canvas.enhancerParent = &engine::RectTransform::Of(row);

    auto& button =
        MakeButton(w, "MainMenuButton", At({0.5f, 0}, {0, 90}, {420, style::kButtonHeight}),
                   Term("btn_main_menu"));
    engine::Ref<RunFinishedCanvas> target(canvas);
    button.onClick.AddListener([target] {
        if (target) target->LoadMainMenu();
    });
    return root;
}

// A victory returns to the map on its own; this panel stays hidden.
GameObject& AddVictoryPanel(engine::Transform& uiRoot) {
    using namespace ui_builder;
    auto& root = MakeRect(uiRoot, "VictoryScreen", Fill());
    MakeBackdrop(root.transform(), "Dim", 0.5f);
    auto& window = MakeWindow(root.transform(), "Window", At({0.5f, 0.5f}, {0, 0}, {760, 240}),
                              style::kAccent);
    MakeText(window.transform(), "Title", Fill(), Term("victory_txt"), style::kTextTitle,
             style::kAccent, engine::TextAnchor::MiddleCenter, true);
    return root;
}

// Builds the four screens inactive and hands them and the backdrops to the
// outcome keeper, which decides what shows.
void AddOutcomeScreens(engine::Transform& uiRoot, GameManager& gm,
                       std::vector<engine::Ref<GameObject>> backgrounds) {
    // How the game is played, at the first battle: over the board, which
    // waits under it, until it is closed for good.
    auto& tutorial = AddTutorialPages(uiRoot, "TutorialCanvas", [] {
        if (GameManager::Instance) GameManager::Instance->CloseTutorialBtn();
    });
    auto& victory = AddVictoryPanel(uiRoot);
    auto& gameover = AddGameoverPanel(uiRoot);
    auto& runFinished = AddRunFinishedScreen(uiRoot);
    for (GameObject* g : {&tutorial, &victory, &gameover, &runFinished}) g->SetActive(false);
    gm.tutorialCanvas = &tutorial;
    gm.victoryScreen = &victory;
    gm.gameoverScreen = &gameover;
    gm.runFinishedCanvas = &runFinished;
    gm.backgrounds = std::move(backgrounds);
}

// The inventory button (top right) and the inventory it opens, read-only here,
// with the menu between them: its panel covers both buttons, the inventory
// covers the panel's button.
void AddBattleInventory(engine::Transform& uiRoot) {
    using namespace ui_builder;
    auto& panel = uiRoot.gameObject().AddComponent<IngameCanvas>();
    engine::Ref<IngameCanvas> target(panel);
    // Under End Turn, where the floating numbers and the enhancer bar stay clear of it.
    MakeButton(uiRoot, "InventoryButton", At({1, 0}, {-240, 215}, {320, style::kButtonHeight}),
               Term("btn_map_inventory"), [target] {
                   if (target) target->InventoryButton();
               });
    RunMenuUse menu;
    menu.button = At({1, 0}, {-240, 100}, {320, style::kButtonHeight});
    menu.inBattle = true;
    AddRunMenu(uiRoot, std::move(menu));
    AddInventoryScreen(uiRoot);
}

}  // namespace

void BuildMainScene() {
    AddAppManagers();
    AddBattleCamera();
    auto backgrounds = AddBackgrounds();
    auto& canvas = ui_builder::MakeCanvas("MainCanvas");
    auto& gameManager = GameObject::Create("GameManager").AddComponent<GameManager>();
    AddTurnControls(canvas.transform());
    AddEnhancerBar(canvas.transform());
    // The card effect table's own skill list (the content is in by now).
    auto& cardAction = GameObject::Create("CardAction").AddComponent<CardAction>();
    if (GameInstance::Instance) cardAction.skillData = GameInstance::Instance->SkillDataList;
    AddSquadLineUp(canvas.transform());
    AddEnemyLineUp();
    AddCardRows(cardAction);
    AddDiceRow();
    GameObject::Create("BattleManager").AddComponent<BattleManager>();

    AddBattleInventory(canvas.transform());
    // Last, so they draw over everything else on the canvas.
    AddOutcomeScreens(canvas.transform(), gameManager, std::move(backgrounds));
    AddTooltipPanel();
}

}  // namespace scenes
