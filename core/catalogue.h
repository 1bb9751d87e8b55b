#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "core/card_data.h"
#include "core/enemy_profile.h"
#include "core/enhancer_data.h"
#include "core/game_event_so.h"
#include "core/skill_data.h"
#include "core/squad_profile.h"
#include "engine/asset_catalogue.h"

// The six record labels, in the order they load: enemies name skill records,
// so "skill" comes before "enemy".
inline constexpr std::array<const char*, 6> kCatalogueLabels = {"card",  "skill", "enhancer",
                                                                 "squad", "event", "enemy"};

// The game's six content lists.
struct Catalogue {
    std::vector<CardDataPtr> CardDataList;
    std::vector<SkillDataPtr> SkillDataList;
    std::vector<EnhancerDataPtr> EnhancerDataList;
    std::vector<SquadProfilePtr> SquadDataList;
    std::vector<GameEventSOPtr> EventDataList;
    std::vector<EnemyProfilePtr> EnemyDataList;

    // Replaces the list of `label` by the parsed records (in delivery order).
    void Store(std::string_view label, const std::vector<engine::AssetRecord>& records);
    // Each list by its key, stably.
    void SortAll();
};
