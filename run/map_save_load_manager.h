#pragma once
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "run/map_save_data.h"

class MapGenerator;
class SquadController;

// Keeps the run's map in the save store under "MapSaveData" and rebuilds it
// when the "Map" scene starts; a battle entered and not won starts again,
// and a campfire, shop or event left unfinished opens again.
class MapSaveLoadManager : public engine::SceneSingleton<MapSaveLoadManager> {
public:
    // Set in the scene.
    engine::Ref<MapGenerator> mapGenerator;
    engine::Ref<SquadController> squadController;

    // The current map and the squad's node, as the record to save.
    MapSaveData Record() const;
    void SaveMap();
    // Rebuilds the saved map and places the squad; then resumes the squad
    // node's battle or shows the map. A record that is not a whole map is
    // logged and deleted, and false tells the generator to make a new one.
    bool LoadMap();
    void CenterCameraOnSquad();

private:
    void LoadBattleScene();
    // The visit left unfinished on the squad's node opens again, once the
    // overlays' own first frames have hidden them.
    engine::Routine ReopenVisit(int layer, int node);
};
