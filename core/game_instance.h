#pragma once
#include <string>
#include <variant>
#include <vector>

#include "core/catalogue.h"
#include "engine/asset_catalogue.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/singleton.h"
#include "engine/ui/slider.h"

// What AddToCollection takes: a text, a list of texts, or nothing (refused).
using CollectionItem = std::variant<std::monostate, std::string, std::vector<std::string>>;

// Holds the game's content for the life of the app: loads the six record
// labels one after the other behind the loading screen (all at its creation
// when the catalogue delivers at once), then sorts each list by its key.
// Survives scene loads; a later copy removes itself.
class GameInstance : public engine::PersistentSingleton<GameInstance>, public Catalogue {
public:
    // Set in the scene.
    engine::Ref<engine::Slider> loadingSlider;
    engine::Ref<engine::GameObject> loadingScreen;

    bool IsDataLoaded = false;
    // The lists (CardDataList ... EnemyDataList) come from Catalogue.

    // Adds the text, or each text of the list, to the saved list under the key,
    // keeping each text once. Saves even when nothing was added.
    void AddToCollection(const std::string& collectionKey, const CollectionItem& itemOrList);

    static constexpr int kTotalSteps = 6;
    int currentStep() const { return currentStep_; }

protected:
    void OnRegistered() override;
    void OnDuplicate() override;

private:
    engine::Routine LoadAll();
    // Loads one label into its list. The argument is by value: it outlives the call.
    engine::Routine LoadLabel(std::string label);
    void StepDone();

    int currentStep_ = 0;
};
