#pragma once
#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

// The run's number and title over a map as it opens: shown by the rewards
// screen, it fills in the current run, fades in, stays a moment and goes.
class RunTitleReveal : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::Text> text;
    engine::Ref<engine::CanvasGroup> group;
    float fadeSeconds = 0.4f;
    float holdSeconds = 2.2f;

protected:
    void OnEnable() override;

private:
    engine::Routine Play();
};
