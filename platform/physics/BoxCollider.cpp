/*
 * Checks and stores a box's full size and hands it out as half extents, so the default 1 m becomes
 * 0.5.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/FieldCheck.h"

namespace talon {

void BoxCollider::setSize(Vec3 size) {
    // Throws before the assignment, so a refused size leaves the field and the body as they were.
    requireNonNegative(size, "BoxCollider.size", "metres");
    size_ = size;
    shapeChanged();
}

ShapeDef BoxCollider::shapeDef() const {
    ShapeDef def;
    def.kind = ShapeKind::Box;
    def.halfExtents = size_ * 0.5f;
    def.center = center();
    return def;
}

void BoxCollider::Register() {
    TypeRegistry::instance()
        .add<BoxCollider>("BoxCollider")
        .base<Collider>()
        .property<Vec3>(
            "size", [](const BoxCollider& c) { return c.size(); }, [](BoxCollider& c, const Vec3& v) { c.setSize(v); });
}

}  // namespace talon
