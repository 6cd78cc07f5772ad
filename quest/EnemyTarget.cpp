#include "quest/EnemyTarget.h"

#include "platform/core/TypeRegistry.h"

namespace talon {

bool EnemyTarget::EnableTarget() {
    if (TargetIcon) TargetIcon->setActive(!TargetIcon->activeSelf());
    ActiveTarget = !ActiveTarget;
    return ActiveTarget;
}

void EnemyTarget::Register() {
    TypeRegistry::instance()
        .add<EnemyTarget>("EnemyTarget")
        .field("TargetIcon", &EnemyTarget::TargetIcon)
        .state("ActiveTarget", &EnemyTarget::ActiveTarget);
}

}  // namespace talon
