// A display bar: a value between a minimum and a maximum shown by the width of a fill rectangle.
#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/LayoutJob.h"
#include "platform/scene/Ref.h"

namespace eg {

/// Contract: the fill rectangle's anchorMin.x is 0 and its anchorMax.x the normalized value, set
/// by setValue at once and by every Layout phase (so writing `value` directly shows next frame).
/// The value is kept within [minValue, maxValue].
class Slider : public Component {
  public:
    Slider() { setLayoutJob(ui::kShowFill); }

    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    /// The child whose anchors follow the value.
    Ref<Object> fillRect;

    /// Clamps, stores and shows the value now.
    void setValue(float v);
    /// The value as 0..1 of the range (0 for an empty range).
    float normalizedValue() const;
    /// Clamps the value and moves the fill's anchors.
    void applyFill();

    void onEnable() override { applyFill(); }
};

}  // namespace eg
