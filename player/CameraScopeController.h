#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/ui/Slider.h"

namespace talon {

/// The zoom (scope) camera: a drag turns its object (yaw from "Mouse X", pitch from "Mouse Y",
/// only on frames where "Mouse Y" moves), within limits; the slider sets the field of view
/// (slider x 100 degrees, eased in the physics step at `sensitivity`).
class CameraScopeController : public Behaviour {
public:
    /// The camera whose field of view follows the slider.
    Ref<Camera> cam;
    /// 0..1; set to 0.6 when the component begins.
    Ref<Slider> slider;
    /// Easing of the field of view per physics step; scaled by 0.1 when the component begins.
    float sensitivity = 10;
    /// Degrees per unit of drag, horizontally and vertically.
    float speedH = 2;
    float speedV = 2;
    /// Pitch and yaw limits, degrees.
    float yMinLimit = 0;
    float yMaxLimit = 70;
    float xMinLimit = 0;
    float xMaxLimit = 180;
    /// Current angles, degrees.
    float yaw = 0;
    float pitch = 0;

    /// Slider value at begin.
    static constexpr float kStartZoom = 0.6f;
    /// Degrees of field of view at slider value 1.
    static constexpr float kFieldOfViewRange = 100;

    void OnBegin() override;
    /// The drag.
    void OnLateFrame() override;
    /// The field of view.
    void OnPhysicsStep() override;

    /// An angle brought back by one turn when it lies beyond a full turn either way.
    static float wrapTurn(float degrees);

    static void Register();
};

}  // namespace talon
