#pragma once

namespace scenes {

// The battle scene "Main": the board, its managers and the combatants.
void BuildMainScene();

}  // namespace scenes
