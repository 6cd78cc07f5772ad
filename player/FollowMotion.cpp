/*
 * Moves one object part of the way to another's position and rotation; repeated calls give a
 * motion that slows as the gap closes.
 */
#include "player/FollowMotion.h"

#include "platform/core/SceneObject.h"

#include <glm/gtc/quaternion.hpp>

namespace talon::FollowMotion {

Quat nlerp(Quat from, Quat to, float t) {
    t = clamp01(t);
    // A quaternion and its negative are the same rotation; flipping the sign keeps the blend on
    // the shorter arc.
    if (glm::dot(from, to) < 0) to = -to;
    return glm::normalize(
        Quat(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t));
}

void ease(SceneObject& self, const SceneObject& target, float positionT, float rotationT) {
    self.setPosition(lerp(self.position(), target.position(), clamp01(positionT)));
    self.setRotation(nlerp(self.rotation(), target.rotation(), rotationT));
}

}  // namespace talon::FollowMotion
