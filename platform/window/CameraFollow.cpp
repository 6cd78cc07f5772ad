#include "platform/window/CameraFollow.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace talon {
namespace {

// Degrees about the world's up axis of a direction's horizontal part; false when it has
// almost none (looking straight up or down), where a heading means nothing.
bool bearing(Vec3 direction, float& degrees) {
    if (direction.x * direction.x + direction.z * direction.z < 0.04f) return false;
    degrees = glm::degrees(std::atan2(direction.x, direction.z));
    return true;
}

float wrapDegrees(float a) { return std::remainder(a, 360.0f); }

}  // namespace

void CameraFollow::setDrag(float value, std::vector<InputAction>& actions) {
    const float stepped = std::round(value / kDragStep) * kDragStep;
    if (stepped == drag_) return;
    drag_ = stepped;
    actions.push_back({InputAction::Kind::Axis, "Mouse X", stepped});
}

void CameraFollow::stop(std::vector<InputAction>& actions, bool releaseButton) {
    if (!holding_) return;
    holding_ = false;
    // Before the player's own input of the frame, which wins.
    std::vector<InputAction> handOver{{InputAction::Kind::Axis, "Mouse X", 0}, {InputAction::Kind::Axis, "Mouse Y", 0}};
    if (releaseButton) handOver.push_back({InputAction::Kind::Release, "Mouse1"});
    actions.insert(actions.begin(), handOver.begin(), handOver.end());
    drag_ = 0;
}

void CameraFollow::frame(const Engine& engine, float frameSeconds, bool playerDragging, std::vector<InputAction>& actions) {
    if (playerDragging) {
        resumeIn_ = kResumeSeconds;
        stop(actions, false);
        return;
    }
    resumeIn_ = std::max(0.0f, resumeIn_ - frameSeconds);
    const Camera* camera = Camera::main();
    const SceneObject* bird = engine.findWithTag("Player");
    float heading = 0, looking = 0;
    if (resumeIn_ > 0 || !camera || Camera::showing() != camera || !bird || !bearing(bird->forward(), heading) ||
        !bearing(camera->object().forward(), looking)) {
        stop(actions, true);
        return;
    }
    // The pointer's own motion would turn the camera while the button is held.
    std::erase_if(actions,
                  [](const InputAction& a) { return a.kind == InputAction::Kind::Axis && (a.name == "Mouse X" || a.name == "Mouse Y"); });
    if (!holding_) {
        holding_ = true;
        actions.push_back({InputAction::Kind::Press, "Mouse1"});
        actions.push_back({InputAction::Kind::Axis, "Mouse Y", 0});
    }
    const float turn = wrapDegrees(heading - looking) * (1.0f - std::exp(-kRate * frameSeconds));
    setDrag(std::clamp(turn / kDegreesPerDrag, -1.0f, 1.0f), actions);
}

}  // namespace talon
