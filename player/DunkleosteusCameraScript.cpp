/*
 * Eases the object towards its target on each physics step through the shared follow easing.
 * Position closes at `kPositionRate` and rotation at `turnSpeed`, both multiplied by the step's
 * time; without a target the object stays where it is.
 */
#include "player/DunkleosteusCameraScript.h"

#include "platform/core/Clock.h"
#include "platform/core/TypeRegistry.h"
#include "player/FollowMotion.h"

namespace talon {

void DunkleosteusCameraScript::OnPhysicsStep() {
    const SceneObject* followed = target.get();
    if (!followed) return;
    FollowMotion::ease(object(), *followed, Time::deltaTime() * kPositionRate, Time::deltaTime() * turnSpeed);
}

void DunkleosteusCameraScript::Register() {
    TypeRegistry::instance()
        .add<DunkleosteusCameraScript>("DunkleosteusCameraScript")
        .field("target", &DunkleosteusCameraScript::target)
        .field("turnSpeed", &DunkleosteusCameraScript::turnSpeed);
}

}  // namespace talon
