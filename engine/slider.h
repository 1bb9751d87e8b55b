#pragma once
#include <algorithm>

#include "engine/component.h"

namespace engine {

// A progress or value slider: value kept within [minValue, maxValue].
class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    float value() const { return value_; }
    void SetValue(float v) { value_ = std::clamp(v, minValue, maxValue); }
    // Share of the way from min to max, 0..1.
    float normalizedValue() const {
        return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0;
    }

private:
    float value_ = 0;
};

}  // namespace engine
