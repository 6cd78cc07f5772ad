#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace talon {

class SceneObject;

/// Hides the take-off button while the bird is off the ground and shows it again when it
/// lands: in the air the button does nothing (a take-off needs the ground), and it only hid
/// the picture. Reads BaldEagleCharacterScript::ins each frame; shows the button again only if
/// it hid it, so what others show and hide (the tutorial, the panels) stays theirs.
class TakeOffButton : public Behaviour {
public:
    /// The button (designer-set).
    Ref<SceneObject> button;

    void OnFrame() override;

    static void Register();

private:
    bool hidden_ = false;
};

}  // namespace talon
