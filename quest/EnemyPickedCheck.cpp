/*
 * Hides a body's prompt while it is carried and brings it to rest after a drop. Dropped is the
 * switch: the carrier sets it, and OnFrame casts a ray each frame until ground is found, then
 * clears it and freezes the body.
 */
#include "quest/EnemyPickedCheck.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace talon {

void EnemyPickedCheck::Picked(bool val) {
    if (UI_ColliderObject) UI_ColliderObject->setActive(!val);
}

void EnemyPickedCheck::OnFrame() {
    if (!Dropped || !groundBelow()) return;
    Dropped = false;
    if (auto* body = object().getComponent<Rigidbody>()) body->setIsKinematic(true);
}

bool EnemyPickedCheck::groundBelow() const {
    // With the defaults the ray starts 0.25 above the position and is 0.75 long, so it reaches 0.5
    // below it.
    const Vec3 origin = object().position() + axis::up * groundedCheckOffset;
    RaycastHit hit;
    // The body's own colliders are not the ground it lands on.
    const bool found = Physics::RaycastClosest(origin, -axis::up, [&](const Collider& collider) {
        const SceneObject& other = collider.object();
        return &other != &object() && !other.isChildOf(object());
    }, hit, groundCheckDistance);
    // Over the bird or a creature the answer is false, so Dropped stays set and the next frame
    // tries again.
    return found && !hit.object().compareTag("Player") && !hit.object().compareTag("Respawn");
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
