/*
 * Guards the fill amount against bad numbers and registers the picture's fields, with fillAmount
 * going through its setter.
 */
#include "platform/ui/UiImage.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

#include <cmath>

namespace talon {

void UiImage::setFillAmount(float amount) {
    if (std::isnan(amount)) {
        Log::error("Image \"" + object().path() + "\": fillAmount expected a number 0..1, got NaN; kept " + std::to_string(fillAmount_));
        return;
    }
    // Out-of-range amounts are stored clamped: 1.5 becomes 1 and -0.2 becomes 0.
    fillAmount_ = clamp01(amount);
}

void UiImage::Register() {
    TypeRegistry::instance()
        .add<UiImage>("Image")
        .base<UiElement>()
        .field("sprite", &UiImage::sprite)
        .field("color", &UiImage::color)
        .property<float>("fillAmount", &UiImage::fillAmount, &UiImage::setFillAmount);
}

}  // namespace talon
