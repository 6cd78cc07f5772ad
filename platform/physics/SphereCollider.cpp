/*
 * Stores a sphere's radius and describes the sphere, with the offset kept by the base class, as an
 * unscaled ShapeDef.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/FieldCheck.h"

namespace talon {

void SphereCollider::setRadius(float radius) {
    requireNonNegative(radius, "SphereCollider.radius", "metres");
    radius_ = radius;
    // Comes after the assignment, so that a shapeDef() call made in response already sees the new
    // radius.
    shapeChanged();
}

ShapeDef SphereCollider::shapeDef() const {
    ShapeDef def;
    def.kind = ShapeKind::Sphere;
    def.radius = radius_;
    def.center = center();
    return def;
}

void SphereCollider::Register() {
    TypeRegistry::instance()
        .add<SphereCollider>("SphereCollider")
        .base<Collider>()
        .property<float>(
            "radius", [](const SphereCollider& c) { return c.radius(); }, [](SphereCollider& c, const float& v) { c.setRadius(v); });
}

}  // namespace talon
