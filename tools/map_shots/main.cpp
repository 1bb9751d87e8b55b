// Writes the map's screenshots into a folder: a fresh map, the map in
// mid-run, the map dragged to each pan limit, and the rest panel; each at
// 1280x720 and at 1024x768 (suffix _4x3). The game is driven as a player
// would: the squad walks by clicks, the camera moves by drags.
//   map_shots OUT_DIR
#include <filesystem>
#include <iostream>
#include <string>

#include "core/const_keys.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/save_store.h"
#include "engine/sdl/screenshot.h"
#include "engine/world.h"
#include "run/map_canvas.h"
#include "run/map_generator.h"
#include "run/map_save_load_manager.h"
#include "run/squad_controller.h"
#include "tools/headless_game/headless_game.h"
#include "ui/camera_pan_controller.h"

namespace {

namespace fs = std::filesystem;

MapGenerator& Map() {
    return *engine::FindObjectOfType<MapGenerator>();
}
SquadController& Squad() {
    return *engine::FindObjectOfType<SquadController>();
}
engine::Vec2 ScreenOf(const MapNode& n) {
    return engine::Camera::main()->WorldToScreenPoint(n.transform().position());
}

void CloseOverlays() {
    for (auto& o : MapCanvas::Instance->overlays)
        if (o) o->SetActive(false);
    MapCanvas::Instance->restCanvasObj->SetActive(false);
}

bool Shoot(const fs::path& out, const std::string& name, int w) {
    const std::string file = (out / (name + (w == 1024 ? "_4x3" : "") + ".png")).string();
    if (!engine::Screenshot(file)) return false;
    std::cout << file << "\n";
    return true;
}

bool ShootAll(const fs::path& out, int w, int h) {
    const fs::path saves = fs::temp_directory_path() / ("map_shots-" + std::to_string(w));
    fs::remove_all(saves);
    headless_game::HeadlessGame game(3, saves);
    engine::Screen::SetSize(w, h);
    auto& store = engine::SaveStore::Default();
    store.Save(ConstKeys::RUN_STARTED, true);
    store.Save(ConstKeys::CURRENT_SQUAD, 0);
    if (!game.Open("Map")) return false;
    game.RunFor(1);
    if (!Shoot(out, "map_start", w)) return false;

    // Mid-run: a few coins and enhancers, the squad four layers in. The walk
    // goes around the battles (they are not this tool's business).
    store.Save(ConstKeys::COINS, 85);
    store.SaveEnumList(ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED, {0, 2});
    store.Save(ConstKeys::CURRENT_BATTLE_STATUS, true);
    for (int layer = 1; layer <= 4; ++layer) {
        MapNode* from = Squad().currentNode.Get();
        MapNode* next = nullptr;
        for (const auto& n : from->connectedNodes)
            if (!next || !BattleKindOf(n->nodeType)) next = n.Get();
        // A battle node on the way counts as won: stand there without the battle.
        if (BattleKindOf(next->nodeType)) {
            Squad().PlaceOn(next);
            MapSaveLoadManager::Instance->SaveMap();
        } else {
            game.Click(ScreenOf(*next));
            game.RunFor(0.5f);
            CloseOverlays();
        }
    }
    if (!game.Reload("Map")) return false;
    game.RunFor(1);
    if (!Shoot(out, "map_midrun", w)) return false;

    // Dragged to each limit.
    game.Drag({static_cast<float>(w) * 0.2f, static_cast<float>(h) * 0.1f},
              {static_cast<float>(w) * 0.95f, static_cast<float>(h) * 0.1f}, 20);
    game.Drag({static_cast<float>(w) * 0.2f, static_cast<float>(h) * 0.1f},
              {static_cast<float>(w) * 0.95f, static_cast<float>(h) * 0.1f}, 20);
    game.RunFor(0.2f);
    if (!Shoot(out, "map_left", w)) return false;
    for (int i = 0; i < 3; ++i)
        game.Drag({static_cast<float>(w) * 0.95f, static_cast<float>(h) * 0.1f},
                  {static_cast<float>(w) * 0.05f, static_cast<float>(h) * 0.1f}, 20);
    game.RunFor(0.2f);
    if (!Shoot(out, "map_right", w)) return false;

    // A rest node reached by a click: its panel opens.
    MapNode* rest = Map().mapLayers[8].front().Get();
    for (const auto& n : Map().mapLayers[7])
        if (n->IsConnectedTo(rest)) Squad().PlaceOn(n.Get());
    Squad().CenterCameraOnSquad();
    game.RunFrames(2);
    game.Click(ScreenOf(*rest));
    game.RunFor(0.5f);
    return Shoot(out, "map_rest", w);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: map_shots OUT_DIR\n";
        return 2;
    }
    fs::create_directories(argv[1]);
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}})
        if (!ShootAll(argv[1], w, h)) {
            std::cerr << "could not shoot the map at " << w << "x" << h << "\n";
            return 1;
        }
    return 0;
}
