/*
 * Gates every press: Click() asks acceptsClick() first, and only a taken press reaches the
 * performClick() of the derived type.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/TypeRegistry.h"

namespace talon {

bool Selectable::acceptsClick() const { return interactable && isShown(); }

bool Selectable::Click() {
    if (!acceptsClick()) return false;
    performClick();
    return true;
}

void Selectable::Register() {
    TypeRegistry::instance().add<Selectable>("Selectable").base<UiElement>().field("interactable", &Selectable::interactable);
}

}  // namespace talon
