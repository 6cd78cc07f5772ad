/*
 * Compares the bird's grounded flag with `hidden_` each frame and switches the button only when
 * the two call for a change.
 */
#include "player/TakeOffButton.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "player/BaldEagleCharacterScript.h"

namespace talon {

void TakeOffButton::OnFrame() {
    SceneObject* shown = button.get();
    const BaldEagleCharacterScript* bird = BaldEagleCharacterScript::ins.get();
    // Without a button or a live bird nothing changes, `hidden_` included, so a pending hide is
    // still undone later.
    if (!shown || !bird) return;
    if (!bird->isGrounded && !hidden_ && shown->activeSelf()) {
        shown->setActive(false);
        hidden_ = true;
    } else if (bird->isGrounded && hidden_) {
        shown->setActive(true);
        hidden_ = false;
    }
}

void TakeOffButton::Register() {
    TypeRegistry::instance().add<TakeOffButton>("TakeOffButton").field("button", &TakeOffButton::button).required();
}

}  // namespace talon
