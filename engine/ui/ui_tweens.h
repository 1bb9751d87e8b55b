#pragma once
#include "engine/math.h"
#include "engine/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;

// Tweens of screen elements. Each dies with the element's object; the
// element's Transform is the target (Tweens::KillTarget(&rt.transform())
// stops these and the Transform's own tweens alike), a group or a graphic for
// the fades.
namespace UiTweens {
Tween AnchorPos(RectTransform& rt, Vec2 end, float duration);
Tween SizeDelta(RectTransform& rt, Vec2 end, float duration);
Tween Fade(CanvasGroup& group, float endAlpha, float duration);
Tween Fade(Graphic& graphic, float endAlpha, float duration);
Tween Color(Graphic& graphic, engine::Color end, float duration);
}  // namespace UiTweens

}  // namespace engine
