/*
 * Keeps a collider's fields and passes their changes to the physics system it is bound to. While
 * it is unbound, a new shape or trigger flag is only stored.
 */
#include "platform/physics/Collider.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/FieldCheck.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace talon {

Collider::~Collider() {
    // The subclass part is already destroyed here, so release must not call shapeDef, which is
    // pure virtual in this class.
    if (binding_.system) binding_.system->release(*this);
}

void Collider::setIsTrigger(bool isTrigger) {
    if (isTrigger_ == isTrigger) return;
    isTrigger_ = isTrigger;
    if (binding_.system) binding_.system->triggerChanged(*this);
}

void Collider::setCenter(Vec3 center) {
    requireFinite(center, "Collider.center", "metres");
    center_ = center;
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const { return object().getComponentInParent<Rigidbody>(); }

void Collider::shapeChanged() {
    if (binding_.system) binding_.system->shapeChanged(*this);
}

void Collider::onEnabledChanged() {
    // An unbound collider turns to the running system, if there is one, because being enabled or
    // activated may be what first brings it into the world.
    if (PhysicsSystem* system = binding_.system ? binding_.system : PhysicsSystem::currentOrNull()) system->refresh(*this);
}

void Collider::onHierarchyActiveChanged() { onEnabledChanged(); }

void Collider::Register() {
    TypeRegistry::instance()
        .add<Collider>("Collider")
        .property<bool>(
            "isTrigger", [](const Collider& c) { return c.isTrigger(); }, [](Collider& c, const bool& v) { c.setIsTrigger(v); })
        .property<Vec3>(
            "center", [](const Collider& c) { return c.center(); }, [](Collider& c, const Vec3& v) { c.setCenter(v); });
}

}  // namespace talon
