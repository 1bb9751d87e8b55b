/*
 * Builds each tween from a getter and a setter that hold the element by reference, so the tween
 * must not outlive it: SetLink ties it to the element's object.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::UiTweens {

Tween AnchorPos(RectTransform& rt, Vec2 end, float duration) {
    return Tweens::To([&rt] { return rt.anchoredPosition(); },
                      [&rt](Vec2 v) { rt.SetAnchoredPosition(v); }, end, duration)
        .SetTarget(&rt.transform())
        .SetLink(rt.gameObject());
}

// Shares its target with AnchorPos, so killing by that Transform stops a move and a resize
// together.
Tween SizeDelta(RectTransform& rt, Vec2 end, float duration) {
    return Tweens::To([&rt] { return rt.sizeDelta; }, [&rt](Vec2 v) { rt.sizeDelta = v; }, end,
                      duration)
        .SetTarget(&rt.transform())
        .SetLink(rt.gameObject());
}

Tween Fade(CanvasGroup& group, float endAlpha, float duration) {
    return Tweens::To([&group] { return group.alpha; }, [&group](float a) { group.alpha = a; },
                      endAlpha, duration)
        .SetTarget(&group)
        .SetLink(group);
}

// Writes alpha alone, leaving the tint free to change meanwhile.
Tween Fade(Graphic& graphic, float endAlpha, float duration) {
    return Tweens::To([&graphic] { return graphic.color.a; },
                      [&graphic](float a) { graphic.color.a = a; }, endAlpha, duration)
        .SetTarget(&graphic)
        .SetLink(graphic);
}

// Writes the whole colour, so alongside Fade on one graphic both set alpha. The type is spelled
// engine::Color because this function's name hides it here.
Tween Color(Graphic& graphic, engine::Color end, float duration) {
    return Tweens::To([&graphic] { return graphic.color; },
                      [&graphic](engine::Color c) { graphic.color = c; }, end, duration)
        .SetTarget(&graphic)
        .SetLink(graphic);
}

}  // namespace engine::UiTweens
