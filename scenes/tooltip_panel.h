#pragma once

namespace scenes {

// The scene's tooltip on a canvas of its own, over the scene's screens and
// overlays: a panel tinted by what it describes, with a title and a text.
void AddTooltipPanel();

}  // namespace scenes
