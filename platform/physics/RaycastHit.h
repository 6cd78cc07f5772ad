#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace talon {

class Rigidbody;

/// Where a ray met a collider. The collider is held by Ref: a hit kept across frames reads as
/// absent once the collider is destroyed.
struct RaycastHit {
    Ref<Collider> collider;
    /// World point on the collider's surface (metres).
    Vec3 point{0.0f};
    /// Unit surface normal at the point, facing the ray's origin side.
    Vec3 normal{0.0f};
    /// From the ray's origin to the point (metres).
    float distance = 0.0f;

    /// The hit collider's object; the collider must still exist.
    SceneObject& object() const { return collider->object(); }
    /// The Rigidbody that moves the hit collider, or nullptr (also when it no longer exists).
    Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
};

}  // namespace talon
