#include "platform/packages/NpcGround.h"

#include "platform/packages/NpcAi.h"
#include "platform/physics/Physics.h"

namespace talon::NpcGround {

std::optional<float> surfaceBelow(const SceneObject& self, Vec3 at, float above, float below, std::string_view huntedTag) {
    const Vec3 origin = at + axis::up * above;
    for (const RaycastHit& hit : Physics::RaycastAll(origin, -axis::up, above + below)) {
        const SceneObject& other = hit.object();
        if (&other == &self || other.isChildOf(self)) continue;
        if (other.compareTag(huntedTag)) continue;
        if (other.getComponentInParent<NpcAi>()) continue;
        return hit.point.y;
    }
    return std::nullopt;
}

}  // namespace talon::NpcGround
