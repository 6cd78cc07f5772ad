/*
 * Flips and stores the switch state; a press and the handler share setIsOn().
 */
#include "platform/ui/Toggle.h"

#include "platform/core/TypeRegistry.h"

namespace talon {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    // Stored before the event, so a listener calling isOn() reads the new state.
    isOn_ = on;
    onValueChanged.invoke(on);
}

void Toggle::performClick() { setIsOn(!isOn_); }

void Toggle::Register() {
    TypeRegistry::instance()
        .add<Toggle>("Toggle")
        .base<Selectable>()
        .field("isOn", &Toggle::isOn_)
        .field("onValueChanged", &Toggle::onValueChanged)
        .handler("SetIsOn", &Toggle::setIsOn);
}

}  // namespace talon
