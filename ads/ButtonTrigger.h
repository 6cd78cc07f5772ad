#pragma once

#include "platform/core/Behaviour.h"

namespace talon {

class Button;

/// A trigger placed on a button: while it is active its `OnButtonClick` listens to the clicks of
/// the Button on the same object. Going inactive removes every listener added to that button at
/// run time (other components' too); the calls bound in content stay.
class ButtonTrigger : public Behaviour {
public:
    /// Adds `OnButtonClick` as a run-time click listener. Throws std::runtime_error naming the
    /// object when it carries no Button.
    void OnActivated() override;
    /// Removes the button's run-time click listeners.
    void OnDeactivated() override;
    /// What a click asks for.
    virtual void OnButtonClick() = 0;

protected:
    /// The trigger's type name, for errors.
    virtual const char* typeName() const = 0;
};

}  // namespace talon
