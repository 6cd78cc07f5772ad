/*
 * Finds the ground height with a single filtered ray cast straight down.
 */
#include "platform/packages/NpcGround.h"

#include "platform/packages/NpcAi.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace talon::NpcGround {

std::optional<float> surfaceBelow(const SceneObject& self, Vec3 at, float above, float below, std::string_view huntedTag) {
    // With above 2 and below 5, the ray starts 2 m over `at` and runs 7 m, so it ends 5 m under
    // it.
    const Vec3 origin = at + axis::up * above;
    RaycastHit hit;
    const bool found = Physics::RaycastClosest(origin, -axis::up, [&](const Collider& collider) {
        const SceneObject& other = collider.object();
        return &other != &self && !other.isChildOf(self) && !other.compareTag(huntedTag) &&
               !other.getComponentInParent<NpcAi>();
    }, hit, above + below);
    if (!found) return std::nullopt;
    return hit.point.y;
}

}  // namespace talon::NpcGround
