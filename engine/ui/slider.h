#pragma once
#include "engine/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;

// A progress or value slider: value kept within [minValue, maxValue]. The
// fill rectangle spans the track up to the value, the handle sits at the
// value; pressing or dragging on the track sets the value under the pointer.
class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamped (and rounded with wholeNumbers); reports a change.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // Share of the way from min to max, 0..1.
    float normalizedValue() const {
        return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0;
    }
    void SetNormalizedValue(float n) { SetValue(Lerp(minValue, maxValue, Clamp01(n))); }

    // Places the fill and the handle for the current value.
    void UpdateVisuals();

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Set(float v, bool notify);
    void ValueAtPointer(Vec2 screen);
    float value_ = 0;
};

}  // namespace engine
