#pragma once
#include <vector>

#include "core/content_check.h"

namespace scenes {

// The screen shown in place of the first scene when the content check fails:
// what went wrong, the findings as they are, and a button that quits. It holds
// no manager of the game, so nothing loads, plays or saves behind it.
inline constexpr const char* kContentErrorScene = "ContentError";

// The findings the next build of the scene lists.
void SetContentFindings(std::vector<ContentFinding> findings);
const std::vector<ContentFinding>& ContentFindings();

void BuildContentErrorScene();

}  // namespace scenes
