#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/ColliderBinding.h"
#include "platform/physics/ShapeDef.h"

namespace talon {

class Rigidbody;

/// A collision volume on a scene object, the base of BoxCollider, SphereCollider and
/// CapsuleCollider. It is in the physics world only while it is enabled and its object is active
/// in the hierarchy. Its body has the object's world pose, lossy scale and layer, and moves:
/// - Dynamic (simulated) or Kinematic when a Rigidbody is on its own object, by the Rigidbody's
///   `isKinematic`; with several colliders on that object, the first enabled solid one is
///   simulated and the others follow the object;
/// - Kinematic, following its object, when a Rigidbody is on an ancestor;
/// - Static otherwise.
/// A trigger collider reports zone hooks instead of colliding. Designer fields: `isTrigger`,
/// `center`, and the built-in `enabled`.
class Collider : public Component {
public:
    ~Collider() override;

    /// Whether the collider is a trigger zone rather than a solid.
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool isTrigger);
    /// Offset of the shape from the object's origin, in the object's frame (metres, scaled with
    /// the object). Throws std::invalid_argument for a non-finite value, keeping the old one.
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);

    /// The Rigidbody that moves this collider: on its own object or the nearest ancestor's.
    Rigidbody* attachedRigidbody() const;
    /// Whether the body is in the physics world now.
    bool inWorld() const { return binding_.present; }
    /// The body in the running PhysicsSystem's world; null until it is first needed.
    BodyId body() const { return binding_.body; }

    /// The collision shape in the object's frame, before the object's scale.
    virtual ShapeDef shapeDef() const = 0;

    static void Register();

protected:
    Collider() = default;
    /// Subclasses call this after a change of their size, so that the body gets the new shape.
    void shapeChanged();
    void onEnabledChanged() override;
    void onHierarchyActiveChanged() override;

private:
    friend class PhysicsSystem;
    bool isTrigger_ = false;
    Vec3 center_{0.0f};
    ColliderBinding binding_;
};

}  // namespace talon
