/*
 * Keeps a value inside a range whose ends can move. The setters refuse NaN, then go through
 * assign(), the one place that clamps, stores and notifies.
 */
#include "platform/ui/Slider.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace talon {

void Slider::assign(float value) {
    // std::clamp needs its low bound no greater than its high one, so the ends are ordered first.
    // With min 5 and max 1, a value of 7 becomes 5.
    float clamped = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    if (clamped == value_) return;
    // Stored before the event runs, so a listener that reads value() sees the new value.
    value_ = clamped;
    onValueChanged.invoke(clamped);
}

void Slider::setValue(float value) {
    if (std::isnan(value)) {
        Log::error("Slider \"" + object().path() + "\": setValue expected a number, got NaN; kept " + std::to_string(value_));
        return;
    }
    assign(value);
}

void Slider::setMinValue(float minValue) {
    if (std::isnan(minValue)) {
        Log::error("Slider \"" + object().path() + "\": setMinValue expected a number, got NaN; kept the range");
        return;
    }
    minValue_ = minValue;
    // Clamps the current value again: with 0.2 in 0..1, raising the minimum to 0.5 moves the value
    // to 0.5 and calls onValueChanged.
    assign(value_);
}

void Slider::setMaxValue(float maxValue) {
    if (std::isnan(maxValue)) {
        Log::error("Slider \"" + object().path() + "\": setMaxValue expected a number, got NaN; kept the range");
        return;
    }
    maxValue_ = maxValue;
    assign(value_);
}

void Slider::Register() {
    // The range first, so that copying a slider clamps its value into the copied range.
    TypeRegistry::instance()
        .add<Slider>("Slider")
        .base<UiElement>()
        .property<float>("minValue", &Slider::minValue, &Slider::setMinValue)
        .property<float>("maxValue", &Slider::maxValue, &Slider::setMaxValue)
        .property<float>("value", &Slider::value, [](Slider& s, const float& v) { s.setValue(v); })
        .field("onValueChanged", &Slider::onValueChanged)
        .handler("SetValue", &Slider::setValue);
}

}  // namespace talon
