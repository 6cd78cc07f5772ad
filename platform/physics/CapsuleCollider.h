#pragma once

#include "platform/physics/Collider.h"

namespace talon {

/// A capsule collider along the object's local Y axis. Designer fields: `radius`, `height`.
class CapsuleCollider : public Collider {
public:
    /// Metres, scaled by the larger of the object's X and Z scale; default 0.5. Throws
    /// std::invalid_argument for a negative or non-finite radius, keeping the old one.
    float radius() const { return radius_; }
    void setRadius(float radius);
    /// Total height, caps included (metres, scaled by the object's Y scale); default 2. A height
    /// below twice the radius makes a sphere. Throws like setRadius.
    float height() const { return height_; }
    void setHeight(float height);

    ShapeDef shapeDef() const override;
    static void Register();

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace talon
