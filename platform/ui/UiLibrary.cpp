/*
 * Enters the UI types in the type registry and the UI's scene checks in the content checks, in one
 * call.
 */
#include "platform/ui/UiLibrary.h"

#include "platform/ui/BackKeyButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ClickableOverlapCheck.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteChecks.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TouchOnly.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/VirtualKeyButton.h"

namespace talon {

void registerUiLibrary() {
    // Bases first: a type finds its base's entry when it registers.
    UiElement::Register();
    // Button and Toggle derive from this, and it derives from UiElement, so it stays between them.
    Selectable::Register();
    Canvas::Register();
    UiImage::Register();
    Text::Register();
    Button::Register();
    Toggle::Register();
    Slider::Register();
    VirtualKeyButton::Register();
    BackKeyButton::Register();
    TouchOnly::Register();
    // This and the next add scene checks, not component types, so the bases-first order does not
    // concern them.
    SpriteChecks::Register();
    ClickableOverlapCheck::Register();
}

}  // namespace talon
