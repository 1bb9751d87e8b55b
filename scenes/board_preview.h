#pragma once
#include "engine/component.h"

// Stands in for the battle set-up until it is built: spawns the current squad
// and two enemies of the first level through the line-up managers, builds the
// card rows and rolls the first dice, with a few intents and statuses, so the
// board can be seen and played with.
class BoardPreview : public engine::Component {
protected:
    void Start() override;
};
