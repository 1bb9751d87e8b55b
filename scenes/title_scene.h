#pragma once

namespace scenes {

// The "Title" scene: the game's name on the title art, Continue, New Game and
// Quit, bound to the title manager.
void BuildTitleScene();

}  // namespace scenes
