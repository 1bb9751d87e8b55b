#pragma once
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

// The screen shown once a whole run is won: the run's statistics, what the win
// unlocked and one icon per enhancer collected. It formats nothing itself; the
// battle's outcome hands it finished texts.
class RunFinishedCanvas : public engine::Component {
public:
    // Set in the scene; the row's layout (spacing, alignment) is the scene's.
    engine::Ref<engine::RectTransform> enhancerParent;
    engine::Ref<engine::Text> statsText;
    engine::Ref<engine::Text> unlockText;

    // Shows the texts as given and replaces every child of the row with one
    // "EnhancerIcon" per sprite name, in list order.
    void Init(std::vector<std::string> enhancerSprites, std::string stats,
              std::string unlockMessage);

    // The screen's button: back to the title.
    void LoadMainMenu();
};
