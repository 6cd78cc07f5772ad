#pragma once

#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace talon {

class Rigidbody;

/// A solid collision that began during a physics step, as one of its two sides sees it; handed
/// to OnImpact and valid during that call.
struct Collision {
    /// The other collider.
    Collider* collider = nullptr;
    /// Velocity of the other side relative to this one at the contact, just before the step
    /// (metres per second).
    Vec3 relativeVelocity{0.0f};
    /// World point of deepest contact (metres).
    Vec3 point{0.0f};
    /// Unit contact normal, pointing from the other side toward this one.
    Vec3 normal{0.0f};

    /// The other collider's object.
    SceneObject& gameObject() const { return collider->object(); }
    /// The Rigidbody that moves the other collider, or nullptr.
    Rigidbody* rigidbody() const { return collider->attachedRigidbody(); }
};

}  // namespace talon
