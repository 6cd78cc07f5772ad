/*
 * Eases the object towards its target on each physics step, using the bare step time as the
 * position share: a 0.02 s step closes 2% of the gap and, at the default `turnSpeed`, 0.4% of the
 * turn.
 */
#include "player/FrogCameraScript.h"

#include "platform/core/Clock.h"
#include "platform/core/TypeRegistry.h"
#include "player/FollowMotion.h"

namespace talon {

void FrogCameraScript::OnPhysicsStep() {
    const SceneObject* followed = target.get();
    if (!followed) return;
    FollowMotion::ease(object(), *followed, Time::deltaTime(), Time::deltaTime() * turnSpeed);
}

void FrogCameraScript::Register() {
    TypeRegistry::instance()
        .add<FrogCameraScript>("FrogCameraScript")
        .field("target", &FrogCameraScript::target)
        .field("turnSpeed", &FrogCameraScript::turnSpeed);
}

}  // namespace talon
