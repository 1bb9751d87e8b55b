#pragma once
#include <string>
#include <string_view>
#include <vector>

// The one point through which the game reports an earned achievement. This
// build has no store achievement service: a report is logged at information
// level as "Achievement reported: <id>" and noted in an in-process list, and
// the call returns at once. Callers rely on no result; reporting an id again
// is allowed.
struct AchievementHelper {
    static void Trigger(std::string_view achievementId);

    // Every id reported since the last clear, in call order (repeats included).
    static const std::vector<std::string>& Reported();
    static void ClearReported();
};
