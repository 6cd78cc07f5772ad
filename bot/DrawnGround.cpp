#include "bot/DrawnGround.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>

namespace talon {
namespace {

/// A sight line this much below a top still grazes it: the top is seen, not hidden.
constexpr float kGraze = 0.02f;

}  // namespace

DrawnGround DrawnGround::read(const Engine& engine) {
    DrawnGround ground;
    engine.forEachObject([&](SceneObject& o) {
        if (!o.activeInHierarchy() || o.tag() != "Terrain") return;
        for (const MeshRenderer* r : o.getComponentsInChildren<MeshRenderer>()) {
            const SceneObject& surface = r->object();
            ground.add({surface.position(), surface.rotation(), surface.lossyScale() * 0.5f});
        }
    });
    return ground;
}

float DrawnGround::height(float x, float z) const {
    float top = std::numeric_limits<float>::lowest();
    for (const Block& b : blocks_) {
        const Vec3 local = glm::inverse(b.rotation) * (Vec3(x, b.centre.y, z) - b.centre);
        if (std::abs(local.x) <= b.half.x && std::abs(local.z) <= b.half.z) top = std::max(top, b.centre.y + b.half.y);
    }
    return top;
}

bool DrawnGround::clearSight(Vec3 from, Vec3 to) const {
    for (const Block& b : blocks_) {
        const Quat toLocal = glm::inverse(b.rotation);
        const Vec3 a = toLocal * (from - b.centre);
        const Vec3 d = toLocal * (to - b.centre) - a;
        // The part of the line over the block's footprint, as a share of the line (slabs in x, z).
        float enter = 0, leave = 1;
        for (int axis : {0, 2}) {
            if (std::abs(d[axis]) < 1e-6f) {
                if (std::abs(a[axis]) > b.half[axis]) enter = 2;
                continue;
            }
            float t0 = (-b.half[axis] - a[axis]) / d[axis];
            float t1 = (b.half[axis] - a[axis]) / d[axis];
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
        }
        if (enter > leave) continue;
        // Straight over a flat top: the lowest point is at one end of that part.
        const float lowest = std::min(a.y + d.y * enter, a.y + d.y * leave);
        if (lowest < b.half.y - kGraze) return false;
    }
    return true;
}

}  // namespace talon
