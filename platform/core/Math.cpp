/*
 * Converts between Euler angles and quaternions and does the clamped stepping and blending built
 * on them. Angles enter and leave in degrees, with radians used only inside. Lengths are tested
 * before dividing, so near-zero vectors give a fixed result instead of NaN.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace talon {
namespace {

float wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // Adding 360 to a tiny negative such as -0.000001 rounds to exactly 360, which must become 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

}  // namespace

Quat fromEuler(Vec3 degrees) {
    Vec3 r = glm::radians(degrees);
    Quat qx = glm::angleAxis(r.x, axis::right);
    Quat qy = glm::angleAxis(r.y, axis::up);
    Quat qz = glm::angleAxis(r.z, axis::forward);
    return qy * qx * qz;
}

Vec3 toEuler(Quat rotation) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // glm stores columns first, so this swaps the indices to read as row, column.
    auto at = [&](int row, int col) { return m[col][row]; };
    float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y;
    float z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // With x near 90 or 270, y and z turn about the same line, so z is fixed at 0 and y takes
        // both: (90, 30, 10) reads back as (90, 20, 0).
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0;
    }
    Vec3 d = glm::degrees(Vec3(x, y, z));
    return {wrap360(d.x), wrap360(d.y), wrap360(d.z)};
}

Quat angleAxis(float degrees, Vec3 axisOf) {
    float len = glm::length(axisOf);
    if (len < 1e-6f) return identityRotation();
    return glm::angleAxis(glm::radians(degrees), axisOf / len);
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return identityRotation();
    Vec3 z = forward / len;
    Vec3 x = glm::cross(up, z);
    // When up is parallel to forward the cross product vanishes, so another axis that cannot be
    // parallel stands in.
    if (glm::length(x) < 1e-6f) x = glm::cross(std::abs(z.y) < 0.99f ? axis::up : axis::forward, z);
    x = glm::normalize(x);
    Vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float angleBetween(Vec3 a, Vec3 b) {
    float la = glm::length(a);
    float lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return 0;
    float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

float clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }
Quat slerp(Quat a, Quat b, float t) { return glm::normalize(glm::slerp(a, b, clamp01(t))); }

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance) {
    Vec3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDistance || len < 1e-9f) return target;
    return current + d / len * maxDistance;
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    float d = glm::dot(glm::normalize(from), glm::normalize(to));
    // q and -q are the same rotation, hence the absolute value; the dot product gives half the
    // angle.
    float angle = glm::degrees(2.0f * std::acos(std::min(std::abs(d), 1.0f)));
    if (angle < 1e-4f) return to;
    return slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float lerpAngle(float a, float b, float t) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it wraps to 340, then becomes
    // -20. The result itself is not wrapped.
    float delta = wrap360(b - a);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * clamp01(t);
}

}  // namespace talon
