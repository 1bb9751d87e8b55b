#pragma once
#include <string>
#include <vector>

namespace scenes {

// The "Title" scene: the game's name on the title art, Continue, New Game and
// Quit, bound to the title manager.
void BuildTitleScene();
// The pictures the title's first frame shows, which the start decodes while
// the window opens.
std::vector<std::string> TitleFirstPictures();

}  // namespace scenes
