#pragma once
#include "core/scene_transition.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "engine/ui/canvas_group.h"

// Fades a full-screen canvas group in and out (0.5 s each way).
class CrossFade : public SceneTransition {
public:
    static constexpr float kDuration = 0.5f;
    // Set in the scene; fully transparent at the start.
    engine::Ref<engine::CanvasGroup> crossFade;

    engine::Routine AnimateTransitionIn() override;
    engine::Routine AnimateTransitionOut() override;
    void Interrupt() override;

private:
    engine::Routine FadeTo(float alpha);
    engine::Tween tween_;
};
