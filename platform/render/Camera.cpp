/*
 * Maps between screen points and the world, and picks which camera is main or showing from a list
 * that cameras join and leave as they are made and destroyed. Conversions pass through a -1..1
 * view square, then scale by halfExtent() and turn by viewRotation(), so all three agree on lens
 * and roll.
 */
#include "platform/render/Camera.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Screen.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace talon {
namespace {

/// Every camera that exists, in the order made; `main()` searches it instead of the scene.
std::vector<Camera*>& cameras() {
    // Built on the first call, so the list exists before any camera joins it.
    static std::vector<Camera*> all;
    return all;
}

/// Screen point to -1..1 across the view.
Vec2 toView(Vec2 screenPoint) {
    // On a 1920 x 1080 screen, (1440, 270) becomes (0.5, -0.5); toScreen turns it back.
    return {screenPoint.x / static_cast<float>(Screen::width()) * 2 - 1, screenPoint.y / static_cast<float>(Screen::height()) * 2 - 1};
}

Vec2 toScreen(Vec2 view) {
    return {(view.x + 1) / 2 * static_cast<float>(Screen::width()), (view.y + 1) / 2 * static_cast<float>(Screen::height())};
}

}  // namespace

void Camera::Register() {
    TypeRegistry::instance()
        .add<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("depth", &Camera::depth)
        .field("levelHorizon", &Camera::levelHorizon);
}

Camera::Camera() { cameras().push_back(this); }

// Without this, main() and showing() would follow a dangling pointer.
Camera::~Camera() { std::erase(cameras(), this); }

Camera* Camera::main() {
    for (Camera* camera : cameras())
        if (camera->isActiveAndEnabled() && camera->object().compareTag("MainCamera")) return camera;
    return nullptr;
}

Camera* Camera::showing() {
    Camera* const m = main();
    Camera* best = m;
    // The main camera loses only to a greater depth; between others, a tie goes to the later made.
    // With main at 0, then A and B both at 1, B is chosen.
    for (Camera* camera : cameras())
        if (camera != m && camera->isActiveAndEnabled() &&
            (!best || camera->depth > best->depth || (camera->depth == best->depth && best != m)))
            best = camera;
    return best;
}

Quat Camera::viewRotation() const {
    const Quat own = object().rotation();
    if (!levelHorizon) return own;
    const Vec3 forward = glm::normalize(own * axis::forward);
    // Straight up or down there is no horizon to keep.
    if (std::abs(forward.y) > 0.999f) return own;
    // The cross product shortens as the view tilts up or down, so it needs normalizing; the up
    // column below, from two perpendicular unit vectors, does not.
    const Vec3 right = glm::normalize(glm::cross(axis::up, forward));
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

float Camera::aspect() { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Vec2 Camera::halfExtent() const {
    // At 60 degrees, tan(30) gives about 0.577 metres of half height at one metre.
    float halfHeight = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) / 2);
    return {halfHeight * aspect(), halfHeight};
}

Ray Camera::ScreenPointToRay(Vec2 screenPoint) const {
    Vec2 onView = toView(screenPoint) * halfExtent();
    Quat rotation = viewRotation();
    Vec3 position = object().position();
    if (orthographic) return {position + rotation * Vec3(onView, nearClip), rotation * axis::forward};
    // Depth 1 matches the distance halfExtent() is measured at, so scaling by nearClip lands on
    // the near plane.
    Vec3 local(onView, 1);
    return {position + rotation * (local * nearClip), glm::normalize(rotation * local)};
}

Vec3 Camera::WorldToScreenPoint(Vec3 worldPoint) const {
    Vec3 local = glm::inverse(viewRotation()) * (worldPoint - object().position());
    Vec2 onView(local.x, local.y);
    // Brings the offset back to one metre: 5.77 up at 10 ahead gives 0.577, the top edge at 60
    // degrees.
    if (!orthographic) onView /= local.z;
    return Vec3(toScreen(onView / halfExtent()), local.z);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screenPoint) const {
    Vec2 onView = toView(Vec2(screenPoint)) * halfExtent();
    // Undoes that division; z is depth along forward, not distance along the ray.
    if (!orthographic) onView *= screenPoint.z;
    return object().position() + viewRotation() * Vec3(onView, screenPoint.z);
}

}  // namespace talon
