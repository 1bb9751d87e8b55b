#pragma once

namespace scenes {

// The run's map: the generated or saved map, the squad marker, the camera that
// pans it, and the map screen with its overlays.
void BuildMapScene();

}  // namespace scenes
