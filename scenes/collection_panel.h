#pragma once
#include "engine/transform.h"

class CollectionManager;

namespace scenes {

// The collection over a screen: the card grid (scrolled by its bar or the
// wheel), the squads, the enhancers; two arrows step the pages. Hidden until
// opened; its widgets are made at the first opening.
CollectionManager& AddCollectionPanel(engine::Transform& canvasRoot);

}  // namespace scenes
