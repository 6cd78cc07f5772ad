#pragma once

#include "platform/physics/Collider.h"

namespace talon {

/// A box collider. Designer field: `size`.
class BoxCollider : public Collider {
public:
    /// Full size along each local axis (metres, scaled with the object); default 1 x 1 x 1.
    /// Throws std::invalid_argument for a negative or non-finite size, keeping the old one.
    Vec3 size() const { return size_; }
    void setSize(Vec3 size);

    ShapeDef shapeDef() const override;
    static void Register();

private:
    Vec3 size_{1.0f};
};

}  // namespace talon
