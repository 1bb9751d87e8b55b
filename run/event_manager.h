#pragma once
#include "run/map_overlay.h"

// The events screen a Treasure node opens. Its events arrive with their own work.
class EventManager : public MapOverlay {
public:
    void ShowEventScreen() { Open(); }
};
