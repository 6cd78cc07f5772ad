/*
 * Ties a subclass's click action to the Button beside it while active; clearing the listeners on
 * deactivation keeps the next activation from adding a second one.
 */
#include "ads/ButtonTrigger.h"

#include "platform/core/FaultLog.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

#include <stdexcept>

namespace talon {

void ButtonTrigger::OnActivated() {
    Button* button = object().getComponent<Button>();
    if (!button) {
        reportFault(*this, "", "expected a Button on the same object");
        return;
    }
    // The listener checks a `Ref` at each click, so it calls nothing once that gives null.
    Ref<ButtonTrigger> self(this);
    button->onClick.addListener([self] {
        if (ButtonTrigger* trigger = self.get()) trigger->OnButtonClick();
    });
}

void ButtonTrigger::OnDeactivated() {
    if (Button* button = object().getComponent<Button>()) button->onClick.removeAllListeners();
}

}  // namespace talon
