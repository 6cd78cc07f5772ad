#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace talon {

/// A slow follow camera: each physics step it covers dt of the way to its target and turns
/// dt x `turnSpeed` of the way to the target's rotation.
class FrogCameraScript : public Behaviour {
public:
    /// What the camera follows.
    Ref<SceneObject> target;
    /// Share of the turn towards the target's rotation per second of physics time.
    float turnSpeed = 0.2f;

    void OnPhysicsStep() override;

    static void Register();
};

}  // namespace talon
