#pragma once

#include "platform/physics/ShapeDef.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace talon {

/// How a body moves.
enum class Motion {
    Static,  ///< Never moves by itself; moved only by setPose. Costs almost nothing at rest.
    Kinematic,  ///< Moved by setPose; pushes dynamic bodies with the velocity its moves imply.
    Dynamic,  ///< Simulated: gravity, velocity, contacts.
};

/// Everything needed to create a body. Defaults make an enabled static 1 m box at the origin.
struct BodyDef {
    ShapeDef shape;
    Motion motion = Motion::Static;
    /// A trigger never collides physically; it reports zone events instead.
    bool isTrigger = false;
    /// A disabled body is out of the world: no contacts, no events, no ray hits.
    bool enabled = true;
    /// Layer 0..31, tested against ray cast layer masks.
    int layer = 0;
    /// Kilograms, > 0; used by dynamic bodies only.
    float mass = 1.0f;
    /// Dynamic bodies only: whether the world's gravity pulls the body.
    bool useGravity = true;
    /// Dynamic bodies only: contacts never turn the body; it turns only by setPose.
    bool freezeRotation = false;
    /// World position of the body's origin (metres).
    glm::vec3 position{0.0f};
    /// World rotation of the body.
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // identity (w first)
    /// Scale of the owning object, applied to the shape (sign ignored).
    glm::vec3 scale{1.0f};
    /// Free for the owner, typically the collider it stands for; handed back in poses.
    std::uint64_t userData = 0;
};

}  // namespace talon
