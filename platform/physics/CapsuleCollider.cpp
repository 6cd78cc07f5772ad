/*
 * Checks and stores a capsule's radius and total height, reports each change to the base collider,
 * and hands both out unscaled.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/FieldCheck.h"

namespace talon {

void CapsuleCollider::setRadius(float radius) {
    requireNonNegative(radius, "CapsuleCollider.radius", "metres");
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    requireNonNegative(height, "CapsuleCollider.height", "metres");
    height_ = height;
    shapeChanged();
}

ShapeDef CapsuleCollider::shapeDef() const {
    ShapeDef def;
    def.kind = ShapeKind::Capsule;
    def.radius = radius_;
    def.height = height_;
    def.center = center();
    return def;
}

void CapsuleCollider::Register() {
    TypeRegistry::instance()
        .add<CapsuleCollider>("CapsuleCollider")
        .base<Collider>()
        .property<float>(
            "radius", [](const CapsuleCollider& c) { return c.radius(); }, [](CapsuleCollider& c, const float& v) { c.setRadius(v); })
        .property<float>(
            "height", [](const CapsuleCollider& c) { return c.height(); }, [](CapsuleCollider& c, const float& v) { c.setHeight(v); });
}

}  // namespace talon
