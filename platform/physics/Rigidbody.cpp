/*
 * Keeps a body's designer settings and passes each change to the current PhysicsSystem, if there
 * is one. The mass and velocity setters check their value first, and every setter stores before it
 * notifies, because the system is handed only this object and no value. Velocity can come from two
 * places: the system's answer for the body, or the value kept here. Moves go through the object's
 * transform instead.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/FieldCheck.h"
#include "platform/physics/PhysicsSystem.h"

namespace talon {

Rigidbody::~Rigidbody() {
    // The colliders it moved (if they outlive it) become static or follow another Rigidbody.
    if (PhysicsSystem* system = PhysicsSystem::currentOrNull()) system->rigidbodiesChanged(object());
}

void Rigidbody::setMass(float mass) {
    // Runs before the assignment, so a rejected mass leaves the old one in place and the system is
    // not told.
    requirePositive(mass, "Rigidbody.mass", "kilograms");
    mass_ = mass;
    if (PhysicsSystem* system = PhysicsSystem::currentOrNull()) system->rigidbodyChanged(*this);
}

void Rigidbody::setUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    if (PhysicsSystem* system = PhysicsSystem::currentOrNull()) system->rigidbodyChanged(*this);
}

void Rigidbody::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (PhysicsSystem* system = PhysicsSystem::currentOrNull()) system->rigidbodyChanged(*this);
}

void Rigidbody::setIsKinematic(bool isKinematic) {
    isKinematic_ = isKinematic;
    if (PhysicsSystem* system = PhysicsSystem::currentOrNull()) system->rigidbodyChanged(*this);
}

// The system's answer wins. Without one, a kinematic body reads as zero even if a velocity is
// pending, and any other body reads back the last value set.
Vec3 Rigidbody::velocity() const {
    if (PhysicsSystem* system = PhysicsSystem::currentOrNull())
        if (auto v = system->velocityOf(*this)) return *v;
    return isKinematic_ ? Vec3(0.0f) : pendingVelocity_;
}

void Rigidbody::setVelocity(Vec3 velocity) {
    requireFinite(velocity, "Rigidbody.velocity", "metres per second");
    pendingVelocity_ = velocity;
    // Passes no velocity, so pendingVelocity_ must already hold the new one.
    if (PhysicsSystem* system = PhysicsSystem::currentOrNull()) system->applyVelocity(*this);
}

void Rigidbody::MovePosition(Vec3 position) { object().setPosition(position); }

void Rigidbody::MoveRotation(Quat rotation) { object().setRotation(rotation); }

void Rigidbody::onHierarchyActiveChanged() {
    // Deactivation ends here; only becoming active is reported to the system from this method.
    if (!object().activeInHierarchy()) return;
    if (PhysicsSystem* system = PhysicsSystem::currentOrNull()) {
        system->rigidbodiesChanged(object());
        system->rigidbodyWoke(*this);
    }
}

// Properties go through the setters, so values written by name get the same checks and
// notifications as calls from code.
void Rigidbody::Register() {
    TypeRegistry::instance()
        .add<Rigidbody>("Rigidbody")
        .property<float>(
            "mass", [](const Rigidbody& r) { return r.mass(); }, [](Rigidbody& r, const float& v) { r.setMass(v); })
        .property<bool>(
            "useGravity", [](const Rigidbody& r) { return r.useGravity(); }, [](Rigidbody& r, const bool& v) { r.setUseGravity(v); })
        .property<bool>(
            "freezeRotation", [](const Rigidbody& r) { return r.freezeRotation(); },
            [](Rigidbody& r, const bool& v) { r.setFreezeRotation(v); })
        .property<bool>(
            "isKinematic", [](const Rigidbody& r) { return r.isKinematic(); }, [](Rigidbody& r, const bool& v) { r.setIsKinematic(v); })
        .property<Vec3>(
            "velocity", [](const Rigidbody& r) { return r.velocity(); }, [](Rigidbody& r, const Vec3& v) { r.setVelocity(v); },
            FieldInfo::Role::State);
}

}  // namespace talon
