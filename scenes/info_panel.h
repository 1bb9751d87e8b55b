#pragma once

namespace scenes {

// The info panel a long press opens, made once for the whole app: a frame
// that slides in over a dim overlay, its rows and a close button.
void AddInfoPanel();

}  // namespace scenes
