#pragma once

#include "platform/physics/PhysicsWorld.h"

#include <ostream>
#include <vector>

namespace talon {

/// Readable phases in test failure messages.
inline void PrintTo(ZonePhase phase, std::ostream* out) {
    *out << (phase == ZonePhase::Enter ? "Enter" : phase == ZonePhase::Stay ? "Stay" : "Exit");
}

}  // namespace talon

namespace talon::test {

/// Shorthands for building small physics scenes in tests.
inline BodyDef boxDef(glm::vec3 position, glm::vec3 halfExtents = glm::vec3(0.5f), Motion motion = Motion::Static, bool isTrigger = false) {
    BodyDef def;
    def.shape.kind = ShapeKind::Box;
    def.shape.halfExtents = halfExtents;
    def.position = position;
    def.motion = motion;
    def.isTrigger = isTrigger;
    return def;
}

inline BodyDef sphereDef(glm::vec3 position, float radius = 0.5f, Motion motion = Motion::Static, bool isTrigger = false) {
    BodyDef def;
    def.shape.kind = ShapeKind::Sphere;
    def.shape.radius = radius;
    def.position = position;
    def.motion = motion;
    def.isTrigger = isTrigger;
    return def;
}

inline const glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};
inline constexpr float kStep = 0.02f;

/// The phases of the last step's zone events, in order.
inline std::vector<ZonePhase> phases(const PhysicsWorld& world) {
    std::vector<ZonePhase> out;
    for (const ZoneEvent& event : world.zoneEvents()) out.push_back(event.phase);
    return out;
}

}  // namespace talon::test
