#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/enhancer_data.h"
#include "core/squad_profile.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/save_store.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

class DifficultyIcon;

// The squad and difficulty choice before a run: a carousel of the three
// squads, their three levels as icons that flip to show what is unlocked, and
// Start, which saves the run's modifiers for the chosen cell and opens the map.
// The unlocked cells live across runs in "CharacterDifficulties".
class SelectionManager : public engine::Component {
public:
    // Set in the scene. The portraits and the three anchors share one parent.
    std::vector<engine::Ref<engine::RectTransform>> characters;  // by squad group
    engine::Ref<engine::RectTransform> centerPos, leftPos, rightPos;
    engine::Ref<engine::Text> squadNameTxt, infoTxt;
    engine::Ref<engine::Button> leftButton, rightButton, startButton;
    std::vector<engine::Ref<DifficultyIcon>> difficultyIcons;  // by level

    int currentIndex = 0;
    int selectedDifficultyIndex = 0;
    engine::Vec3 scaleHidden{0, 0, 0};
    engine::Vec3 scaleVisible{1, 1, 1};
    // [squad group][level], true when unlocked.
    engine::BoolTable3x3 characterDifficulties{};
    // The perk of cell (g, l) at 3g + l.
    std::array<std::string, 9> perks{"char_0_level_0", "char_0_level_1", "char_0_level_2",
                                     "char_1_level_0", "char_1_level_1", "char_1_level_2",
                                     "char_2_level_0", "char_2_level_1", "char_2_level_2"};
    std::array<std::string, 3> characterUnlockTexts{"char_0_unlock_text", "char_1_unlock_text",
                                                    "char_2_unlock_text"};
    std::string unlockedTextLevels = "level_unlock_txt";

    static constexpr float kFlipHalf = 0.25f;
    static constexpr float kMarkDelay = 0.5f;
    static constexpr float kSlideDuration = 0.5f;

    // Reads the table, or saves the first-start table (only squad 0, level 0).
    void LoadOrInitializeDifficulties();
    // Chooses a level of the shown squad (the icons call it).
    void SetSelectedDifficulty(int index);
    // The three member records of a squad group; empty, with a warning, when
    // the catalogue has no such group.
    std::vector<SquadProfilePtr> GetSquadGroup(int groupIndex) const;
    // Gives up the run New Game prepared and returns to the title.
    void CloseButton();

    // The run modifiers of each cell: "Level" n is squad group n - 1,
    // "Difficulty" m is level m - 1.
    void LoadSettingForLevel1Difficulty1();
    void LoadSettingForLevel1Difficulty2();
    void LoadSettingForLevel1Difficulty3();
    void LoadSettingForLevel2Difficulty1();
    void LoadSettingForLevel2Difficulty2();
    void LoadSettingForLevel2Difficulty3();
    void LoadSettingForLevel3Difficulty1();
    void LoadSettingForLevel3Difficulty2();
    void LoadSettingForLevel3Difficulty3();

    // Up to `count` enhancers of kinds not yet in the saved "Enhancer" list,
    // one per kind, in random order.
    std::vector<EnhancerDataPtr> GetRandomEnhancers(int count) const;

    // Start's saves for the shown squad and the chosen level, as one
    // transaction: the starting cards into the collection, the cell's run
    // modifiers, the choice, the run's achievement flags and face counters.
    void SaveRunChoice();

    bool IsUnlocked(int group, int level) const;

protected:
    void Start() override;

private:
    void MoveLeft();
    void MoveRight();
    void OnStartButtonClicked();
    void AnimateToNewCharacter(bool fromLeft);
    void UpdateDifficultyIcons();
    std::string GetInfoText() const;

    void FlipIcon(DifficultyIcon& icon);
    void ShowSelectionMark(int index);
    void RefreshStartButton();
    void ShowSquadName();

    engine::Tween markCall_;
    // Start or Close has acted: the screen is on its way out.
    bool leaving_ = false;
};
