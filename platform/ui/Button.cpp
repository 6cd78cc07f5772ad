/*
 * Connects a taken press to the button's event list and registers the button's fields for content.
 */
#include "platform/ui/Button.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/UiImage.h"

namespace talon {

void Button::performClick() { onClick.invoke(); }

void Button::Register() {
    TypeRegistry::instance().add<Button>("Button").base<Selectable>().field("image", &Button::image).field("onClick", &Button::onClick);
}

}  // namespace talon
