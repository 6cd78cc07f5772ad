#pragma once

#include "platform/physics/Collider.h"

namespace talon {

/// A sphere collider. Designer field: `radius`.
class SphereCollider : public Collider {
public:
    /// Metres, scaled by the largest component of the object's scale; default 0.5. Throws
    /// std::invalid_argument for a negative or non-finite radius, keeping the old one.
    float radius() const { return radius_; }
    void setRadius(float radius);

    ShapeDef shapeDef() const override;
    static void Register();

private:
    float radius_ = 0.5f;
};

}  // namespace talon
