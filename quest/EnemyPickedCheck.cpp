#include "quest/EnemyPickedCheck.h"

#include "platform/core/TypeRegistry.h"

namespace talon {

void EnemyPickedCheck::Picked(bool val) {
    if (UI_ColliderObject) UI_ColliderObject->setActive(!val);
}

void EnemyPickedCheck::Register() {
    TypeRegistry::instance()
        .add<EnemyPickedCheck>("EnemyPickedCheck")
        .field("groundedCheckOffset", &EnemyPickedCheck::groundedCheckOffset)
        .field("groundCheckDistance", &EnemyPickedCheck::groundCheckDistance)
        .field("UI_ColliderObject", &EnemyPickedCheck::UI_ColliderObject)
        .state("Dropped", &EnemyPickedCheck::Dropped)
        .handler("Picked", &EnemyPickedCheck::Picked);
}

}  // namespace talon
