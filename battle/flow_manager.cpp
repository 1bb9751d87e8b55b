#include "battle/flow_manager.h"

#include "core/game_instance.h"
#include "engine/game_object.h"

void FlowManager::Awake() {
    if (Instance != nullptr && Instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void FlowManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

SkillDataPtr FlowManager::GetSkill(SkillData::SkillItem skillItem) {
    if (!GameInstance::Instance) return nullptr;
    for (const SkillDataPtr& s : GameInstance::Instance->SkillDataList)
        if (s && s->skillItem == skillItem) return s;
    return nullptr;
}
