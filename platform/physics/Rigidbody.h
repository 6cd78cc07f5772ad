#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace talon {

/// Makes the colliders of its object move with physics: simulated (dynamic) unless
/// `isKinematic`, in which case they follow the object's transform and push simulated bodies on
/// their way. Simulated with none of its object's colliders in the world, it falls freely by
/// gravity and its velocity, touching nothing. Colliders on descendants always follow the transform. Designer fields: `mass`,
/// `useGravity`, `isKinematic`, `freezeRotation`; state field: `velocity`. Changes apply at once.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    /// Kilograms, > 0; default 1. Throws std::invalid_argument for another value, keeping the old.
    float mass() const { return mass_; }
    void setMass(float mass);
    /// Whether gravity pulls the body while it is simulated; default true.
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool useGravity);
    /// Whether contacts leave the object's rotation alone (a flying bird that a creature runs
    /// into must not spin or tip over); its own code still turns it. Default false.
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    /// Whether the body follows its object's transform instead of being simulated; default false.
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool isKinematic);

    /// Metres per second: the simulated body's velocity, or a kinematic body's over the last step.
    Vec3 velocity() const;
    /// Sets a simulated body's velocity; before the body is simulated (no collider yet, or
    /// kinematic) it is kept and given to the body when it starts being simulated. Throws
    /// std::invalid_argument for a non-finite value.
    void setVelocity(Vec3 velocity);

    /// Moves the object to a world position (metres). Its bodies follow at the next physics step,
    /// a kinematic one sweeping there so that it pushes simulated bodies on the way.
    void MovePosition(Vec3 position);
    /// Turns the object to a world rotation; its bodies follow like MovePosition.
    void MoveRotation(Quat rotation);

    static void Register();

protected:
    void onHierarchyActiveChanged() override;

private:
    friend class PhysicsSystem;
    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool freezeRotation_ = false;
    bool isKinematic_ = false;
    Vec3 pendingVelocity_{0.0f};
};

}  // namespace talon
