#pragma once
#include <vector>

#include "core/squad_profile.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"

// The title screen: Continue while a run is under way, New Game (asking first
// when a run would be lost), Quit, and the title music.
class TitleManager : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::GameObject> continueButton;
    // Every squad member whose own keys New Game deletes; when the scene leaves
    // it empty, the catalogue's members are taken at the first frame.
    std::vector<SquadProfilePtr> allSquadProfile;

    // Bound to the title's buttons.
    void ContinueButton();
    void NewGameDialog();
    void NewGameButton();
    void QuitButton();

    // Wipes the run's state and starts a new run's clock, as one transaction.
    void ResetRunState();

protected:
    void Start() override;

private:
    void TakeCatalogueMembers();
    // Once a button has started a scene load, the title takes no more presses.
    bool Leaving() const;
};
