/*
 * Shows a number as the width of a bar by turning it into a 0..1 share of its range and writing
 * that share to the fill's right anchor. Setting, enabling and layout all go through applyFill.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <utility>

#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"

namespace eg {

EG_COMPONENT(Slider) {
    type.field("value", &Slider::value)
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("fillRect", &Slider::fillRect);
}

void Slider::setValue(float v) {
    value = v;
    applyFill();
}

float Slider::normalizedValue() const {
    // An empty or reversed range would divide by zero or flip the bar. In a range of 0 to 200, a
    // value of 50 gives 0.25.
    if (maxValue <= minValue) return 0;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::applyFill() {
    // std::clamp needs its low bound no higher than its high one, so an empty or reversed range
    // leaves value untouched.
    if (maxValue > minValue) value = std::clamp(value, minValue, maxValue);
    Object* fill = fillRect.get();
    if (!fill) return;
    const float right = normalizedValue();
    // Read through a const reference, so that the mutable ensureRect() is reached only when an
    // anchor has to change.
    const RectData* now = std::as_const(*fill).rectData();
    if (now && now->anchorMin.x == 0 && now->anchorMax.x == right) return;  // keeps the cached matrices
    RectData& rd = fill->ensureRect();
    rd.anchorMin.x = 0;
    rd.anchorMax.x = right;
}

}  // namespace eg
