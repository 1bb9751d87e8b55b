/*
 * Switches a panel on and off and reads its state back; without a panel it counts as closed.
 */
#include "run/map_overlay.h"

void MapOverlay::Start() {
    if (panel) panel->SetActive(false);
}

void MapOverlay::Open() {
    if (panel) panel->SetActive(true);
}

void MapOverlay::Close() {
    if (panel) panel->SetActive(false);
}

bool MapOverlay::IsOpen() const {
    return panel && panel->activeInHierarchy();
}
