#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace talon {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

/// Axes of the engine: Y is up, +Z is an object's forward, +X its right.
namespace axis {
inline constexpr Vec3 up{0, 1, 0};
inline constexpr Vec3 forward{0, 0, 1};
inline constexpr Vec3 right{1, 0, 0};
}  // namespace axis

inline Quat identityRotation() { return Quat(1, 0, 0, 0); }

/// Rotation from Euler angles in degrees, applied Z first, then X, then Y (yaw last).
Quat fromEuler(Vec3 degrees);
/// Euler angles in degrees, each in [0, 360), of a rotation, in the order of fromEuler.
Vec3 toEuler(Quat rotation);
/// Rotation of `degrees` about `axis`.
Quat angleAxis(float degrees, Vec3 axis);
/// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quat lookRotation(Vec3 forward, Vec3 up = axis::up);
/// Angle in degrees between two directions.
float angleBetween(Vec3 a, Vec3 b);

float clamp01(float value);
/// Interpolates from a to b by t clamped to 0..1.
float lerp(float a, float b, float t);
Vec3 lerp(Vec3 a, Vec3 b, float t);
Quat slerp(Quat a, Quat b, float t);
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance);
/// Rotates from `from` towards `to` by at most `maxDegrees`.
Quat rotateTowards(Quat from, Quat to, float maxDegrees);
/// Interpolates angles in degrees along the shorter way round.
float lerpAngle(float a, float b, float t);

}  // namespace talon
