/*
 * Steers the orbit camera only by rewriting a frame's input actions. Each call of frame either
 * gives way through stop or holds "Mouse1" and sends the drag through setDrag. holding_ tells that
 * the button was pressed here, and drag_ is the last value sent, so both must change together with
 * the actions pushed.
 */
#include "platform/window/CameraFollow.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/OrbitFollow.h"

#include <algorithm>
#include <cmath>

namespace talon {

void CameraFollow::setDrag(float value, std::vector<InputAction>& actions) {
    // An unchanged drag adds no action, as the axis still stands at the value sent before.
    if (value == drag_) return;
    drag_ = value;
    actions.push_back({InputAction::Kind::Axis, "Mouse X", value});
}

void CameraFollow::stop(std::vector<InputAction>& actions, bool releaseButton) {
    if (!holding_) return;
    holding_ = false;
    // Before the player's own input of the frame, which wins.
    std::vector<InputAction> handOver{{InputAction::Kind::Axis, "Mouse X", 0}, {InputAction::Kind::Axis, "Mouse Y", 0}};
    // Left out when the player drags, since the button must then stay down for the player.
    if (releaseButton) handOver.push_back({InputAction::Kind::Release, "Mouse1"});
    actions.insert(actions.begin(), handOver.begin(), handOver.end());
    drag_ = 0;
}

void CameraFollow::frame(const Engine& engine, float frameSeconds, bool playerDragging, std::vector<InputAction>& actions) {
    if (playerDragging) {
        // Set again on every dragging frame, so the wait counts from the drag's end.
        resumeIn_ = kResumeSeconds;
        stop(actions, false);
        return;
    }
    resumeIn_ = std::max(0.0f, resumeIn_ - frameSeconds);
    const Camera* camera = Camera::main();
    const SceneObject* bird = engine.findWithTag("Player");
    const std::optional<float> drag =
        bird && camera ? OrbitFollow::drag(bird->forward(), camera->object().forward(), frameSeconds) : std::nullopt;
    if (resumeIn_ > 0 || !camera || Camera::showing() != camera || !drag) {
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
    setDrag(*drag, actions);
}

}  // namespace talon
