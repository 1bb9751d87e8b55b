#pragma once
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/singleton.h"
#include "engine/ui/text.h"

// Tells the player, once per start of the game, that progress is not being
// kept: the reason and the folder the store was meant for, and a button to
// dismiss it. Watches the default save store, which finds the trouble at open
// or at a failed save. Survives scene loads.
class SaveNotice : public engine::PersistentSingleton<SaveNotice> {
public:
    // Set in the scene; the panel starts hidden.
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> reasonText;
    engine::Ref<engine::Text> folderText;

    bool IsShowing() const;
    // The panel's button.
    void Dismiss();

protected:
    void Update() override;

private:
    // The first copy lives as long as the game runs: once shown, never again.
    bool shown_ = false;
};
