/*
 * Logs each reported achievement and appends its id to one list shared by the whole process.
 */
#include "core/achievement_helper.h"

#include "engine/log.h"

namespace {

std::vector<std::string>& ReportedIds() {
    static std::vector<std::string> ids;
    return ids;
}

}  // namespace

void AchievementHelper::Trigger(std::string_view achievementId) {
    engine::Log::Info("Achievement reported: " + std::string(achievementId));
    ReportedIds().emplace_back(achievementId);
}

// Returns the live list, not a copy: later reports and clears show through it.
const std::vector<std::string>& AchievementHelper::Reported() {
    return ReportedIds();
}

void AchievementHelper::ClearReported() {
    ReportedIds().clear();
}
