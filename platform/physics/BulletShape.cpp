/*
 * Builds the Bullet shape of a body from its definition and scale. The constructor makes the
 * scaled primitive, then a margin-free twin if it is a box, then a compound around it if the
 * center is offset; get returns the outermost. The compound and the user pointer hold plain
 * pointers to the other parts, so the BulletShape must outlive every use of what get returns. The
 * constructor does not call problem, which is a separate check for callers.
 */
#include "platform/physics/BulletShape.h"

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsText.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

namespace talon {

namespace {

// Bullet degenerates on zero sizes, so the smallest shape is a millimetre.
constexpr float kMinSize = 0.001f;
// Bullet's usual collision margin; boxes keep it inside their extents.
constexpr float kBoxMargin = 0.04f;

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::unique_ptr<btConvexInternalShape> makePrimitive(const ShapeDef& def, glm::vec3 scale) {
    const glm::vec3 s = glm::abs(scale);
    switch (def.kind) {
        case ShapeKind::Box: {
            // Clamped per axis: a box flattened by a scale of 0 keeps a half extent of 0.001
            // there, and its margin drops to 0.0005.
            const glm::vec3 half = glm::max(def.halfExtents * s, glm::vec3(kMinSize));
            auto box = std::make_unique<btBoxShape>(toBt(half));
            // Keeps the full extents; a margin larger than half the box would invert it.
            box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
            return box;
        }
        // A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale (1, 3, 2)
        // gives 1.5.
        case ShapeKind::Sphere: return std::make_unique<btSphereShape>(std::max(def.radius * std::max({s.x, s.y, s.z}), kMinSize));
        case ShapeKind::Capsule: {
            const float radius = std::max(def.radius * std::max(s.x, s.z), kMinSize);
            const float height = def.height * s.y;
            // Bullet takes the length between the cap centers, not the total height: height 2 with
            // radius 0.5 gives 1. Where the caps need more than the height, 0 leaves a sphere.
            return std::make_unique<btCapsuleShape>(radius, std::max(height - 2.0f * radius, 0.0f));
        }
    }
    return nullptr;
}

}  // namespace

// Defaulted here because the header only forward-declares the Bullet types, and unique_ptr needs
// them complete to delete them.
BulletShape::BulletShape() = default;
BulletShape::~BulletShape() = default;
BulletShape::BulletShape(BulletShape&&) noexcept = default;
BulletShape& BulletShape::operator=(BulletShape&&) noexcept = default;

BulletShape::BulletShape(const ShapeDef& def, glm::vec3 scale) : primitive_(makePrimitive(def, scale)) {
    if (def.kind == ShapeKind::Box) {
        exactBox_ = std::make_unique<btBoxShape>(static_cast<const btBoxShape&>(*primitive_).getHalfExtentsWithMargin());
        exactBox_->setMargin(0);
        primitive_->setUserPointer(exactBox_.get());
    }
    // Uses the signed scale, unlike the sizes, so a mirrored object also mirrors its offset.
    const glm::vec3 center = def.center * scale;
    if (center != glm::vec3(0.0f)) {
        compound_ = std::make_unique<btCompoundShape>(false, 1);
        compound_->addChildShape(btTransform(btQuaternion::getIdentity(), toBt(center)), primitive_.get());
    }
}

btCollisionShape* BulletShape::get() const {
    if (compound_) return compound_.get();
    return primitive_.get();
}

std::string BulletShape::problem(const ShapeDef& def) {
    if (def.kind != ShapeKind::Box && def.kind != ShapeKind::Sphere && def.kind != ShapeKind::Capsule)
        return "ShapeDef.kind must be Box, Sphere or Capsule, got " + std::to_string(static_cast<int>(def.kind));
    // The finite check is needed beside the comparison, since NaN is not less than 0. Zero passes,
    // as makePrimitive raises it to the minimum.
    if (!finite(def.halfExtents) || glm::any(glm::lessThan(def.halfExtents, glm::vec3(0.0f))))
        return "ShapeDef.halfExtents must be finite and >= 0, got " + text(def.halfExtents);
    if (!std::isfinite(def.radius) || def.radius < 0.0f) return "ShapeDef.radius must be finite and >= 0, got " + text(def.radius);
    if (!std::isfinite(def.height) || def.height < 0.0f) return "ShapeDef.height must be finite and >= 0, got " + text(def.height);
    if (!finite(def.center)) return "ShapeDef.center must be finite, got " + text(def.center);
    return {};
}

}  // namespace talon
