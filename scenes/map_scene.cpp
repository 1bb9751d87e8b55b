#include "scenes/map_scene.h"

#include <string>

#include "core/localization_helper.h"
#include "core/style.h"
#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/collider2d.h"
#include "engine/game_object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/horizontal_layout_group.h"
#include "run/event_manager.h"
#include "run/inventory_manager.h"
#include "run/map_canvas.h"
#include "run/map_generator.h"
#include "run/map_node.h"
#include "run/map_save_load_manager.h"
#include "run/rest_panel.h"
#include "run/rewards_manager.h"
#include "run/run_menu.h"
#include "run/run_title_reveal.h"
#include "run/settings_menu.h"
#include "run/shop_manager.h"
#include "run/squad_controller.h"
#include "scenes/coin_plate.h"
#include "scenes/enhancer_template.h"
#include "scenes/event_screen.h"
#include "scenes/inventory_screen.h"
#include "scenes/rewards_screen.h"
#include "scenes/run_menu.h"
#include "scenes/shared_objects.h"
#include "scenes/shop_screen.h"
#include "scenes/tooltip_panel.h"
#include "scenes/ui_builder.h"
#include "scenes/world_builder.h"
#include "ui/camera_pan_controller.h"
#include "ui/resolution_based_camera_setup.h"
#include "ui/refusal_notice.h"
#include "ui/scale_move_to_target.h"
#include "ui/ui_mover.h"

namespace scenes {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using namespace ui_builder;

namespace {

constexpr float kLayerSpacing = 3;
constexpr float kNodeSpacing = 2;
constexpr float kMapWidth = kLayerSpacing * 9;  // start at 0, boss at 27
// The camera's limits: at the left one the start node stands near the left
// edge, at the right one the boss near the right edge, on every shape from 4:3
// (about 21 units wide) to 16:9 (about 26).
constexpr float kPanMinX = 8;
constexpr float kPanMaxX = kMapWidth - 8;
constexpr float kNodeSize = 1.5f;
constexpr float kBossSize = 2.1f;

// The fitting rule puts the camera a little below the map's centre line; the
// rig lifts it so the map sits in the middle of the space under the top bar.
constexpr float kCameraRigY = 1.6f;

CameraPanController& AddMapCamera() {
    AddCamera();
    auto& cam = engine::Camera::main()->gameObject();
    auto& rig = GameObject::Create("CameraRig");
    rig.transform().SetLocalPosition({0, kCameraRigY, 0});
    cam.transform().SetParent(&rig.transform());
    cam.transform().SetLocalPosition({0, 0, 0});
    cam.AddComponent<ResolutionBasedCameraSetup>();
    auto& pan = cam.AddComponent<CameraPanController>();
    pan.minX = kPanMinX;
    pan.maxX = kPanMaxX;
    return pan;
}

// A node of one kind: its badge, and a circle that takes the click.
engine::Template NodeTemplate(const char* sprite, float size) {
    std::string name = sprite;
    return [name, size](engine::Transform* parent) -> GameObject& {
        auto& g = GameObject::Create("MapNode_" + name.substr(5), parent);
        auto& mark = world_builder::MakeSprite(g.transform(), "Reachable", "glow",
                                               {size * 1.7f, size * 1.7f}, {0, 0, 0}, "Map", 1);
        world_builder::MakeSprite(g.transform(), "Icon", name, {size, size}, {0, 0, 0}, "Map", 2);
        auto& hit = g.AddComponent<engine::Collider2D>();
        hit.radius = size * 0.5f;
        g.AddComponent<MapNode>().reachableMark = &mark;
        mark.gameObject().SetActive(false);
        return g;
    };
}

MapGenerator& AddMapGenerator() {
    auto& g = GameObject::Create("MapGenerator");
    auto& gen = g.AddComponent<MapGenerator>();
    gen.layerSpacing = kLayerSpacing;
    gen.nodeSpacing = kNodeSpacing;
    gen.startNodeTemplate = NodeTemplate("node_start", kNodeSize);
    gen.enemyNodeTemplate = NodeTemplate("node_enemy", kNodeSize);
    gen.eliteNodeTemplate = NodeTemplate("node_elite", kNodeSize);
    gen.shopNodeTemplate = NodeTemplate("node_shop", kNodeSize);
    gen.restNodeTemplate = NodeTemplate("node_rest", kNodeSize);
    gen.treasureNodeTemplate = NodeTemplate("node_treasure", kNodeSize);
    gen.bossNodeTemplate = NodeTemplate("node_boss", kBossSize);
    gen.lineColor = style::Hex(0x6B4A2B, 0.75f);  // ink on the parchment
    gen.lineWidth = 0.3f;
    return gen;
}

engine::SpriteRenderer& AddMapBackground() {
    auto& bg = GameObject::Create("MapBackground");
    // Wide enough for the camera at either limit on a 21:9 screen.
    bg.transform().SetLocalPosition({kMapWidth / 2, kCameraRigY - 0.75f, 0});
    auto& r = bg.AddComponent<engine::SpriteRenderer>();
    r.spriteName = "background_map";
    r.sortingLayerName = "Background";
    r.size = Vec2{kMapWidth + 2 * 21, 2 * ResolutionBasedCameraSetup::kTabletSize * 1.2f};
    return r;
}

SquadController& AddSquadMarker(MapGenerator& gen) {
    auto& g = GameObject::Create("SquadController");
    auto& squad = g.AddComponent<SquadController>();
    squad.mapGenerator = &gen;
    // The figure stands at the node's upper left, so the node's icon shows and
    // the node above it in the layer stays clear.
    auto& figure = world_builder::MakeSprite(g.transform(), "Figure", "squad_0", {1.3f, 1.3f},
                                             {-0.5f, 0.25f, 0}, "Characters", 0);
    figure.pivot = Vec2{0.5f, 0};
    auto& animator = figure.gameObject().AddComponent<engine::Animator>();
    animator.controller = "squad_0";
    squad.figure = &figure;
    squad.animator = &animator;
    squad.animatorControllers = {"squad_0", "squad_1", "squad_2"};
    // The way walked, in gold over the links it took.
    auto& way = GameObject::Create("WalkedWay").AddComponent<engine::LineRenderer>();
    way.useWorldSpace = true;
    way.width = 0.32f;
    way.color = style::Hex(0xE8B04A, 0.9f);
    way.sortingLayerName = "Map";
    way.sortingOrder = 1;
    squad.wayLine = &way;
    return squad;
}

GameObject& AddRestPanel(engine::Transform& uiRoot) {
    auto& root = MakeRect(uiRoot, "RestCanvas", Fill());
    MakeBackdrop(root.transform(), "Dim");
    auto& window =
        MakeWindow(root.transform(), "Window", At({0.5f, 0.5f}, {0, 0}, {960, 560}), style::kBuff);
    auto& w = window.transform();
    MakeImage(w, "Icon", At({0.5f, 1}, {0, -110}, {120, 120}), "node_rest");
    MakeText(w, "Title", At({0.5f, 1}, {0, -224}, {860, 80}), Term("map_rest_title"),
             style::kTextHeading, style::kText, engine::TextAnchor::MiddleCenter, true);
    auto& panel = root.AddComponent<RestPanel>();
    auto& amount = MakeText(w, "AmountText", At({0.5f, 1}, {0, -310}, {860, 90}), "",
                            style::kTextBody, style::kTextDim);
    amount.autoSize = true;
    amount.fontSizeMin = style::kTextSmall;
    amount.fontSizeMax = style::kTextBody;
    panel.amountText = &amount;
    engine::Ref<RestPanel> target(panel);
    MakeButton(w, "RestButton", At({0.5f, 0}, {0, 80}, {420, style::kButtonHeight}),
               Term("btn_map_rest"), [target] {
                   if (target) target->TakeRest();
               });
    return root;
}

// The top bar: the run's number and title on the left, the coins on the right,
// the enhancers of the run in a row under the title.
void AddTopBar(engine::Transform& uiRoot, MapCanvas& canvas) {
    Placement across;  // the whole width of any screen shape
    across.anchorMin = {0, 1};
    across.anchorMax = {1, 1};
    across.pivot = {0.5f, 1};
    across.size = {0, 130};
    auto& bar = MakeImage(uiRoot, "TopBar", across, "", style::Hex(0x161A28, 0.78f));
    bar.raycastTarget = false;
    auto& bt = bar.transform();
    canvas.runTitleTxt =
        &MakeText(bt, "RunTitle", At({0, 1}, {40, -38}, {520, 56}, {0, 0.5f}), "", style::kTextBody,
                  style::kAccent, engine::TextAnchor::MiddleLeft, true);
    canvas.runDescriptionTxt =
        &MakeText(bt, "RunDescription", At({0, 1}, {40, -90}, {620, 56}, {0, 0.5f}), "",
                  style::kTextHeading, style::kText, engine::TextAnchor::MiddleLeft, true);

    canvas.coinText = &AddCoinPlate(bt, "Coins", CoinPlacement());

    auto& row = MakeRect(bt, "EnhancerRow", At({0.5f, 1}, {0, -65}, {720, 80}));
    auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing = 10;
    layout.childAlignment = engine::TextAnchor::MiddleCenter;
    layout.childControlWidth = false;
    layout.childControlHeight = false;
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;
    canvas.enhancerParent = &engine::RectTransform::Of(row);
    row.SetTag(ScaleMoveToTarget::kRowTag);  // where gained enhancers fly to
    canvas.enhancerObj = enhancer_template::EnhancerTemplate({64, 52, 26, 20});
}

// The run's number and title, large, for the rewards screen to show as a map opens.
GameObject& AddTitleReveal(engine::Transform& uiRoot) {
    auto& root = MakeImage(uiRoot, "TitleReveal", At({0.5f, 0.5f}, {0, 180}, {1100, 220}), "",
                           style::Hex(0x161A28, 0.82f));
    root.raycastTarget = false;
    auto& reveal = root.gameObject().AddComponent<RunTitleReveal>();
    reveal.text = &MakeText(root.transform(), "Text", Fill(), "", style::kTextTitle, style::kText,
                            engine::TextAnchor::MiddleCenter, true);
    reveal.group = &root.gameObject().AddComponent<engine::CanvasGroup>();
    root.gameObject().SetActive(false);
    return root.gameObject();
}

// The line that says why a purchase or a move was refused: over the screens,
// in the band between the shop's cards and its items, taking no click; over
// the inventory, in its spare cards' caption.
void AddRefusalNotice(engine::Transform& uiRoot, InventoryManager& inventory) {
    auto& plate = MakeImage(uiRoot, "RefusalNotice", At({0.5f, 0.5f}, {0, -114}, {980, 64}),
                            "panel", style::kPanel);
    plate.raycastTarget = false;
    // On an object of its own: the plate goes where the open screen has room.
    auto& notice = GameObject::Create("RefusalNoticeManager").AddComponent<RefusalNotice>();
    notice.panel = &plate.gameObject();
    auto& line = MakeText(plate.transform(), "Text", Fill(), "", style::kTextBody, style::kText,
                          engine::TextAnchor::MiddleCenter, true);
    line.autoSize = true;
    line.fontSizeMin = style::kTextSmall - 4;
    line.fontSizeMax = style::kTextBody;
    notice.line = &line;
    if (GameObject* caption = RefusalPlace(inventory))
        notice.places.push_back({inventory.inventoryObj, caption});
}

// Hides the map while a resumed battle loads straight from it.
GameObject& AddCover(engine::Transform& uiRoot) {
    auto& cover = MakeImage(uiRoot, "PlaceHolderImage", Fill(), "", style::kBackground);
    cover.gameObject().SetActive(false);
    return cover.gameObject();
}

void AddMapCanvas(MapGenerator& gen, engine::SpriteRenderer& background) {
    auto& ui = MakeCanvas("MapCanvas");
    auto& canvas = ui.gameObject().AddComponent<MapCanvas>();
    auto& root = ui.transform();
    canvas.mapGenerator = &gen.gameObject();
    canvas.mapSpriteRenderer = &background;
    canvas.mapColors.assign(std::begin(style::kMapRunColors), std::end(style::kMapRunColors));
    AddTopBar(root, canvas);

    // Far enough in from the edge that a hovered button's gems stay in the window.
    auto& inventoryButton =
        MakeButton(root, "InventoryButton", At({1, 0}, {-240, 80}, {320, style::kButtonHeight}),
                   Term("btn_map_inventory"), [] {
                       if (MapCanvas::Instance) MapCanvas::Instance->ShowInventory();
                   });

    auto& uiMover = MakeImage(root, "UIMover", At({0.5f, 0.5f}, {0, 0}, {96, 96}), "icon_coin");
    uiMover.raycastTarget = false;
    // Its mover wakes with the icon in place: invisible at rest, shown in flight.
    uiMover.gameObject().SetActive(false);
    uiMover.gameObject().AddComponent<UIMover>().imageToMove = &uiMover;
    uiMover.gameObject().SetActive(true);
    canvas.uiMover = &uiMover.gameObject();
    canvas.titleReveal = &AddTitleReveal(root);

    // Under the map's screens, which cover its button; Escape opens it only
    // when none of them is up.
    RunMenuUse use;
    use.button = At({1, 0}, {-600, 80}, {320, style::kButtonHeight});
    use.screenOpen = [] { return MapCanvas::Instance && MapCanvas::Instance->IsOverlayOpen(); };
    RunMenu& menu = AddRunMenu(root, std::move(use));

    auto& shop = AddShopScreen(root, inventoryButton.gameObject());
    auto& events = AddEventScreen(root, inventoryButton.gameObject());
    auto& rewards = AddRewardsScreen(root, inventoryButton.gameObject());
    auto& inventory = AddInventoryScreen(root);
    canvas.coinCopies.push_back(shop.coinText);
    canvas.overlays = {shop.panel, events.panel, rewards.rewardsCanvas, inventory.inventoryObj};
    canvas.restCanvasObj = &AddRestPanel(root);
    // The map takes no click and no pan under the menu.
    canvas.overlays.push_back(menu.settings->panel);
    AddRefusalNotice(root, inventory);
    // Last: over everything.
    canvas.placeHolderImage = &AddCover(root);
}

}  // namespace

void BuildMapScene() {
    AddAppManagers();
    auto& pan = AddMapCamera();
    auto& background = AddMapBackground();
    auto& gen = AddMapGenerator();
    auto& squad = AddSquadMarker(gen);
    auto& manager = GameObject::Create("MapSaveLoadManager").AddComponent<MapSaveLoadManager>();
    manager.mapGenerator = &gen;
    manager.squadController = &squad;
    AddMapCanvas(gen, background);
    pan.inputBlocked = [] { return MapCanvas::Instance && MapCanvas::Instance->IsOverlayOpen(); };
    AddTooltipPanel();
}

}  // namespace scenes
