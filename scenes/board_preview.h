#pragma once
#include "engine/component.h"

// Stands in for the battle set-up until it is built: puts the current squad
// and two enemies of the first level on the board, with a few intents and
// statuses, so the combatants can be seen and checked.
class BoardPreview : public engine::Component {
public:
    static constexpr float kGroundY = 0.5f;

protected:
    void Start() override;
};
