/*
 * Shows one squad's text at a time and lets the first level button open the map. Each selection
 * first resets all texts and icons, then turns on what belongs to the chosen entry.
 */
#include "run/squad_selection_manager.h"

#include "core/level_manager.h"
#include "run/difficulty_icon.h"

void SquadSelectionManager::Start() {
    HideAllTexts();
    LockAllItems();
    ShowSelectedObjectUI(0);
    if (!levelButton1) return;
    engine::Ref<SquadSelectionManager> self(this);
    levelButton1->onClick.AddListener([self] {
        // The button outlives no guarantee of this component, so the reference is tested at each
        // click before the icons are read.
        if (!self || self->lockedIcons.empty()) return;
        DifficultyIcon* first = self->lockedIcons.front().Get();
        if (first && first->isUnlocked && LevelManager::Instance)
            LevelManager::Instance->LoadScene("Map", "CrossFade", 0);
    });
}

void SquadSelectionManager::HideAllTexts() {
    for (auto& squad : squads)
        if (squad) squad->SetActive(false);
}

void SquadSelectionManager::LockAllItems() {
    for (auto& icon : lockedIcons)
        if (icon) icon->SetLocked(false);
}

void SquadSelectionManager::ShowSelectedObjectUI(int item) {
    HideAllTexts();
    LockAllItems();
    // An index out of range or an empty entry leaves all texts hidden.
    if (item >= 0 && item < static_cast<int>(squads.size()) && squads[static_cast<size_t>(item)])
        squads[static_cast<size_t>(item)]->SetActive(true);
    if (item == 0 && !lockedIcons.empty() && lockedIcons.front())
        lockedIcons.front()->SetLocked(true);
}
