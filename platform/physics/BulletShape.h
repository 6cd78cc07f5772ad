#pragma once

#include "platform/physics/ShapeDef.h"

#include <memory>
#include <string>

class btCollisionShape;
class btCompoundShape;
class btConvexInternalShape;

namespace talon {

/// The Bullet collision shape of one body, built from its ShapeDef and scale; owns what it
/// builds. An offset center wraps the primitive in a compound shape. A box, whose collision
/// margin rounds its edges, also gets a margin-free twin for exact overlap tests, reachable as
/// the primitive's user pointer.
class BulletShape {
public:
    BulletShape();
    BulletShape(const ShapeDef& def, glm::vec3 scale);
    ~BulletShape();
    BulletShape(BulletShape&&) noexcept;
    BulletShape& operator=(BulletShape&&) noexcept;

    /// The shape to give a collision object; null for a default-constructed BulletShape.
    btCollisionShape* get() const;

    /// Empty when `def` can be built, else what is wrong with it, naming the field.
    static std::string problem(const ShapeDef& def);

private:
    std::unique_ptr<btConvexInternalShape> primitive_;
    std::unique_ptr<btConvexInternalShape> exactBox_;
    std::unique_ptr<btCompoundShape> compound_;
};

}  // namespace talon
