/*
 * Fills the bar with a widget for each chosen record, from the run's owned ones or a single test
 * record, and later finds a widget by its record's kind.
 */
#include "battle/enhancer_manager.h"

#include <algorithm>

#include "core/game_instance.h"
#include "core/run_state.h"
#include "engine/game_object.h"
#include "run/enhancer.h"

void EnhancerManager::Init() {
    enhancers.clear();
    if (!GameInstance::Instance) return;
    const auto& catalogue = GameInstance::Instance->EnhancerDataList;

    std::vector<EnhancerDataPtr> chosen;
    if (isTest) {
        if (!catalogue.empty()) chosen.push_back(catalogue.front());
    } else {
        chosen = RunState::OwnedEnhancers();
    }

    // Without a template the bar stays empty, as the list has been cleared already.
    if (!enhancerObj) return;
    for (const auto& record : chosen) {
        engine::Transform* parent = enhancerParent ? &enhancerParent->transform() : nullptr;
        auto& widget = engine::Instantiate(enhancerObj, parent);
        Enhancer* e = widget.GetComponent<Enhancer>();
        // A template without the component leaves its object under the parent but adds no entry.
        if (!e) continue;
        e->Init(record, false);
        widget.transform().SetLocalScale(engine::Vec3::One());
        enhancers.emplace_back(e);
    }
}

Enhancer* EnhancerManager::HasEnhancerItem(EnhancerData::EnhancerItem item) const {
    for (const auto& e : enhancers)
        if (e && e->enhancerData && e->enhancerData->enhancerItem == item) return e.Get();
    return nullptr;
}
