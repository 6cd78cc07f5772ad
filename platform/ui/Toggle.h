#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/ValueEvent.h"

namespace talon {

/// An on/off switch: a taken press flips it.
class Toggle : public Selectable {
public:
    /// Called with the new state each time it changes through `setIsOn` or a press.
    ValueEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    /// Sets the state; `onValueChanged` runs when it changed. Handler "SetIsOn".
    void setIsOn(bool on);
    /// Sets the state without calling `onValueChanged` (restoring a saved setting).
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }

    /// Registers `isOn` (bound and `set` without notifying, as a designer sets it), the event
    /// list and the handler.
    static void Register();

protected:
    void performClick() override;

private:
    bool isOn_ = false;
};

}  // namespace talon
