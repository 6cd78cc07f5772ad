#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace talon {

/// A showcase orbit: every frame `cam` looks at `ObjectLookAt` and circles it about the world up
/// axis at `speed` degrees per second of game time.
class RotateCameraAround : public Behaviour {
public:
    /// The orbiting object; the main camera's object when none is set.
    Ref<SceneObject> cam;
    /// What it circles; this component's own object when none is set.
    Ref<SceneObject> ObjectLookAt;
    /// Degrees per second.
    float speed = 10;

    /// Fills the defaults.
    void OnBegin() override;
    void OnFrame() override;

    static void Register();
};

}  // namespace talon
