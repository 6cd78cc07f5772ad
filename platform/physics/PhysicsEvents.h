#pragma once

#include "platform/physics/BodyId.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace talon {

/// Where a trigger pair stands after a step.
enum class ZonePhase { Enter, Stay, Exit };

/// A trigger pair's state after a step. One event per pair: the runtime hands it to both sides.
/// For two triggers, `trigger` is the one with the lower index.
struct ZoneEvent {
    ZonePhase phase = ZonePhase::Stay;
    BodyId trigger;
    BodyId other;
};

/// A solid contact that began during the step.
struct ImpactEvent {
    BodyId a;  ///< The body with the lower index.
    BodyId b;
    glm::vec3 point{0.0f};  ///< World point of deepest contact (metres).
    glm::vec3 normal{0.0f};  ///< Unit contact normal, pointing from b toward a.
    /// Velocity of a relative to b at the contact point just before the step (metres per second).
    glm::vec3 relativeVelocity{0.0f};
    /// Length of relativeVelocity (metres per second).
    float relativeSpeed = 0.0f;
};

/// Where a dynamic body moved to during a step.
struct BodyPose {
    BodyId body;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // identity (w first)
    std::uint64_t userData = 0;  ///< The body's userData.
};

}  // namespace talon
