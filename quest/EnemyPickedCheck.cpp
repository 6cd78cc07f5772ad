/*
 * Brings a released body to rest on the ground. `Picked` only switches the prompt; `Dropped` is
 * set from outside, and while it is on `OnFrame` asks `groundBelow` for a height each frame. Once
 * there is one, the flag clears, the rigid body freezes and the object shifts by the gap `bottom`
 * measures.
 */
#include "quest/EnemyPickedCheck.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <limits>

namespace talon {

void EnemyPickedCheck::Picked(bool val) {
    if (UI_ColliderObject) UI_ColliderObject->setActive(!val);
}

void EnemyPickedCheck::OnFrame() {
    if (!Dropped) return;
    const std::optional<float> ground = groundBelow();
    if (!ground) return;
    Dropped = false;
    if (auto* body = object().getComponent<Rigidbody>()) body->setIsKinematic(true);
    // With ground at 3.0 and the lowest corner at 2.6 the object rises by 0.4; a corner above the
    // ground gives a negative gap and lowers it.
    object().setPosition(object().position() + axis::up * (*ground - bottom()));
}

float EnemyPickedCheck::bottom() const {
    const auto* box = object().getComponent<BoxCollider>();
    if (!box) return object().position().y;
    float lowest = std::numeric_limits<float>::infinity();
    const Vec3 half = box->size() * 0.5f;
    // All eight corners go to world space, because on a tilted body any of them can be the lowest.
    for (const float x : {-half.x, half.x})
        for (const float y : {-half.y, half.y})
            for (const float z : {-half.z, half.z}) lowest = std::min(lowest, object().transformPoint(box->center() + Vec3(x, y, z)).y);
    return lowest;
}

std::optional<float> EnemyPickedCheck::groundBelow() const {
    // With the default values the ray starts 0.25 above the pivot and reaches 0.5 below it.
    const Vec3 origin = object().position() + axis::up * groundedCheckOffset;
    RaycastHit hit;
    // The body's own colliders are not the ground it lands on.
    const bool found = Physics::RaycastClosest(
        origin, -axis::up,
        [&](const Collider& collider) {
            const SceneObject& other = collider.object();
            return &other != &object() && !other.isChildOf(object());
        },
        hit, groundCheckDistance);
    // Only the closest hit is judged: a bird or creature in between hides the ground beneath it,
    // and the body goes on falling.
    if (!found || hit.object().compareTag("Player") || hit.object().compareTag("Respawn")) return std::nullopt;
    return hit.point.y;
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
