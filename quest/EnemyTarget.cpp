/*
 * Switches a creature's marker on and off and keeps a shown marker turned to the main camera.
 */
#include "quest/EnemyTarget.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"

namespace talon {

bool EnemyTarget::EnableTarget() {
    if (TargetIcon) TargetIcon->setActive(!TargetIcon->activeSelf());
    // Icon and flag flip separately, so they agree only if the icon starts inactive, matching the
    // flag's initial false.
    ActiveTarget = !ActiveTarget;
    return ActiveTarget;
}

void EnemyTarget::OnFrame() {
    SceneObject* icon = TargetIcon.get();
    if (!ActiveTarget || !icon || !icon->activeSelf()) return;
    if (const Camera* camera = Camera::main()) icon->lookAt(camera->object().position());
}

void EnemyTarget::Register() {
    TypeRegistry::instance()
        .add<EnemyTarget>("EnemyTarget")
        .field("TargetIcon", &EnemyTarget::TargetIcon)
        .state("ActiveTarget", &EnemyTarget::ActiveTarget)
        .handler("EnableTarget", &EnemyTarget::EnableTarget);
}

}  // namespace talon
