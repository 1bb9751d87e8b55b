#pragma once
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/singleton.h"

// The rewards screen after a won battle. What it offers arrives with the
// rewards' own work; for now it opens its panel, which its button closes.
class RewardsManager : public engine::SceneSingleton<RewardsManager> {
public:
    // Set in the scene; hidden at the first frame.
    engine::Ref<engine::GameObject> panel;

    void ShowRewards() {
        if (panel) panel->SetActive(true);
    }

protected:
    void Start() override {
        if (panel) panel->SetActive(false);
    }
};
