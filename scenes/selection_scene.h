#pragma once

namespace scenes {

// The squad and difficulty choice "Selection": the squad carousel with its
// figures, the three level icons, the perk text, Start and Back.
void BuildSelectionScene();

}  // namespace scenes
