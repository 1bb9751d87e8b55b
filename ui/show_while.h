#pragma once
#include <functional>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"

// Shows its target while a condition holds, checked every frame: a mark that
// follows a state the screen does not announce (an offer sold). Sits on an
// object that stays active, as a hidden target runs no step of its own.
class ShowWhile : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    std::function<bool()> condition;

protected:
    void Start() override { Update(); }
    void Update() override {
        if (!target || !condition) return;
        const bool show = condition();
        if (target->activeSelf() != show) target->SetActive(show);
    }
};
