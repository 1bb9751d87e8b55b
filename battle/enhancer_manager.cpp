#include "battle/enhancer_manager.h"

#include <algorithm>

#include "core/const_keys.h"
#include "core/game_instance.h"
#include "engine/game_object.h"
#include "engine/save_store.h"
#include "run/enhancer.h"

void EnhancerManager::Init() {
    enhancers.clear();
    if (!GameInstance::Instance) return;
    const auto& catalogue = GameInstance::Instance->EnhancerDataList;

    std::vector<EnhancerDataPtr> chosen;
    if (isTest) {
        if (!catalogue.empty()) chosen.push_back(catalogue.front());
    } else {
        const auto owned = engine::SaveStore::Default().LoadEnumList(
            ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED, {});
        for (const auto& record : catalogue) {
            if (!record) continue;
            const int kind = static_cast<int>(record->enhancerItem);
            if (std::find(owned.begin(), owned.end(), kind) != owned.end())
                chosen.push_back(record);
        }
    }

    if (!enhancerObj) return;
    for (const auto& record : chosen) {
        engine::Transform* parent = enhancerParent ? &enhancerParent->transform() : nullptr;
        auto& widget = engine::Instantiate(enhancerObj, parent);
        Enhancer* e = widget.GetComponent<Enhancer>();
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
