/*
 * Fills the six content lists from raw records, one label per Store call, and sorts them in
 * SortAll. Enemies are parsed against SkillDataList as it stands at that moment, so the skills
 * have to be stored first.
 */
#include "core/catalogue.h"

#include "core/catalogue_sort.h"
#include "core/record_parser.h"
#include "engine/log.h"

void Catalogue::Store(std::string_view label, const std::vector<engine::AssetRecord>& records) {
    // An unknown label logs an error and leaves the lists as they were.
    if (label == "card") CardDataList = ParseCardRecords(records);
    else if (label == "skill") SkillDataList = ParseSkillRecords(records);
    else if (label == "enhancer") EnhancerDataList = ParseEnhancerRecords(records);
    else if (label == "squad") SquadDataList = ParseSquadRecords(records);
    else if (label == "event") EventDataList = ParseEventRecords(records);
    else if (label == "enemy") EnemyDataList = ParseEnemyRecords(records, SkillDataList);
    else engine::Log::Error("Unknown record label: " + std::string(label));
}

void Catalogue::SortAll() {
    SortCards(CardDataList);
    SortSkills(SkillDataList);
    SortEnhancers(EnhancerDataList);
    SortSquads(SquadDataList);
    SortEvents(EventDataList);
    SortEnemies(EnemyDataList);
}
