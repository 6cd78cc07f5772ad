#pragma once

#include "platform/core/Ref.h"
#include "platform/physics/BodyDef.h"
#include "platform/physics/BodyId.h"

#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace talon {

class Collider;
class PhysicsSystem;
class SceneObject;

/// What a PhysicsSystem keeps on a collider about its body: kept by the collider so that the
/// per-step sync reads it without a lookup, and written only by the system.
struct ColliderBinding {
    PhysicsSystem* system = nullptr;  ///< The system whose world holds the body, or none yet.
    BodyId body;  ///< Null until the body is first needed.
    std::size_t slot = 0;  ///< Position in the system's list of colliders with a body.
    bool present = false;  ///< The body is in the world (collider enabled, object active).
    bool dirty = false;  ///< Waiting for its motion to be worked out again.
    Motion motion = Motion::Static;
    std::uint64_t stamp = 0;  ///< The object's transform stamp when its pose was last pushed.
    std::uint64_t ancestry = 0;  ///< Key of the object's chain of parents at the last motion check.
    glm::vec3 scale{1.0f};  ///< The object's lossy scale as last pushed.
    int layer = 0;  ///< The object's layer as last pushed.
    /// The object whose Rigidbody moves this collider (its own or an ancestor), if any. Colliders
    /// moved by the same Rigidbody never meet each other.
    Ref<SceneObject> group;
    /// The other colliders of the group, whose pairs with this one are ignored for that reason.
    std::vector<Ref<Collider>> mates;
};

}  // namespace talon
