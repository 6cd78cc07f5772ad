#pragma once

#include "platform/ui/UiElement.h"
#include "platform/ui/ValueEvent.h"

namespace talon {

/// A value between `minValue` and `maxValue` (a volume, a sensitivity). The value is kept inside
/// the range on every write, and when the range changes.
class Slider : public UiElement {
public:
    /// Called with the new value each time it changes.
    ValueEvent<float> onValueChanged;

    float value() const { return value_; }
    /// Clamps into the range; a NaN is refused with a log line and the value kept.
    /// Handler "SetValue".
    void setValue(float value);
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    /// Moves one end of the range and clamps the value into it. While the ends are crossed
    /// (min above max, as when content sets them one by one) the value keeps between them.
    void setMinValue(float minValue);
    void setMaxValue(float maxValue);

    static void Register();

private:
    void assign(float value);
    float value_ = 0;
    float minValue_ = 0;
    float maxValue_ = 1;
};

}  // namespace talon
