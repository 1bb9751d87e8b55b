#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/button.h"

class DifficultyIcon;

// A smaller squad picker: one entry per squad, of which only the first, with
// its first level, can open the map. It saves nothing.
class SquadSelectionManager : public engine::Component {
public:
    // Set in the scene. Each squad entry holds its text.
    std::vector<engine::Ref<engine::GameObject>> squads;
    std::vector<engine::Ref<DifficultyIcon>> lockedIcons;
    // Only the first is used.
    engine::Ref<engine::Button> levelButton1, levelButton2, levelButton3, levelButton4;

    void ShowSelectedObjectUI(int item);
    void HideAllTexts();
    void LockAllItems();

protected:
    void Start() override;
};
