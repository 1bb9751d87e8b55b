#include "core/cross_fade.h"

engine::Routine CrossFade::AnimateTransitionIn() { return FadeTo(1); }
engine::Routine CrossFade::AnimateTransitionOut() { return FadeTo(0); }

void CrossFade::Interrupt() { tween_.Kill(); }

engine::Routine CrossFade::FadeTo(float alpha) {
    engine::CanvasGroup* group = crossFade.Get();
    if (!group) co_return;
    // While covered or fading, the fade takes the pointer.
    group->blocksRaycasts = true;
    tween_ = engine::Tweens::To([this] { return crossFade ? crossFade->alpha : 0.0f; },
                                [this](float a) {
                                    if (crossFade) crossFade->alpha = a;
                                },
                                alpha, kDuration)
                 .SetUpdate(true)  // the menu stops the battle's time, not the fade
                 .SetLink(*group);
    co_await engine::WaitUntil([this] { return !tween_.IsActive(); });
    if (crossFade && alpha <= 0) crossFade->blocksRaycasts = false;
}
