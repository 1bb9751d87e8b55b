#include "core/game_instance.h"

#include <algorithm>

#include "core/run_state.h"
#include "engine/asset_catalogue.h"
#include "engine/log.h"
#include "engine/time.h"

void GameInstance::OnRegistered() {
    engine::Time::SetTargetFrameRate(60);
    if (loadingScreen) loadingScreen->SetActive(true);
    StartRoutine(LoadAll());
}

void GameInstance::OnDuplicate() {
    engine::Time::SetTargetFrameRate(60);
    // A later copy from another scene: the first one keeps the content.
    if (loadingScreen) loadingScreen->SetActive(false);
}

engine::Routine GameInstance::LoadLabel(std::string label) {
    auto load = engine::AssetCatalogue::Instance().LoadByLabel(label);
    // The engine's catalogue is done at once, so all six labels load in the
    // first frame and the first scene takes clicks from its first frame on.
    if (!load->IsDone()) co_await engine::WaitUntil([&load] { return load->IsDone(); });
    if (load->Succeeded()) {
        Store(label, load->Records());
        engine::Log::Info("Loaded " + std::to_string(load->Records().size()) + " records with label: " + label);
    } else {
        Store(label, {});  // a failed label yields an empty list
        engine::Log::Error("Failed to load assets with label: " + label);
    }
}

void GameInstance::StepDone() {
    ++currentStep_;
    if (loadingSlider)
        loadingSlider->SetValue(static_cast<float>(currentStep_) / static_cast<float>(kTotalSteps));
}

engine::Routine GameInstance::LoadAll() {
    IsDataLoaded = false;
    currentStep_ = 0;
    for (const char* label : kCatalogueLabels) {
        co_await LoadLabel(label);
        StepDone();
    }
    SortAll();
    IsDataLoaded = true;
    if (loadingScreen) loadingScreen->SetActive(false);
}

void GameInstance::AddToCollection(const std::string& collectionKey, const CollectionItem& itemOrList) {
    engine::StringList list = RunState::Collection(collectionKey);
    auto addOnce = [&list](const std::string& text) {
        if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(text);
    };
    if (auto* text = std::get_if<std::string>(&itemOrList)) {
        addOnce(*text);
    } else if (auto* texts = std::get_if<std::vector<std::string>>(&itemOrList)) {
        for (const auto& t : *texts) addOnce(t);
    } else {
        engine::Log::Warning("Invalid type passed to AddToCollection. Use string or List<string>.");
        return;
    }
    RunState::SaveCollection(collectionKey, list);
}
