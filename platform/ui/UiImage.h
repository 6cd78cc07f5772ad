#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/SpriteAsset.h"
#include "platform/ui/UiElement.h"

#include <memory>

namespace talon {

/// A picture on the screen (registered as "Image"): a sprite tinted by `color`, of which the
/// first `fillAmount` is drawn (health bars, cool-down rings).
class UiImage : public UiElement {
public:
    /// The picture; none draws a plain rectangle of `color`. Content names a sprite asset
    /// (`content/pictures/NAME.png`).
    std::shared_ptr<Sprite> sprite;
    /// Tint multiplied into the picture.
    Color color;

    /// The drawn part, 0 (nothing) .. 1 (all).
    float fillAmount() const { return fillAmount_; }
    /// Clamps to 0..1; a NaN is refused with a log line and the amount kept.
    void setFillAmount(float amount);

    static void Register();

private:
    float fillAmount_ = 1;
};

}  // namespace talon
