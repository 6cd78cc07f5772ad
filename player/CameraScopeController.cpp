/*
 * Turns drags into clamped angles after the frame step and eases the field of view towards the
 * slider in the physics step. The two halves share no state, so either works without the other.
 */
#include "player/CameraScopeController.h"

#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"

#include <algorithm>

namespace talon {

void CameraScopeController::OnBegin() {
    // Scales the field in place: the default 10 becomes 1, which makes the easing reach its target
    // in a single physics step.
    sensitivity *= 0.1f;
    if (Slider* s = slider.get()) s->setValue(kStartZoom);
}

float CameraScopeController::wrapTurn(float degrees) {
    // Corrects by one turn at most: -370 becomes -10, but 800 becomes 440.
    if (degrees < -360) degrees += 360;
    if (degrees > 360) degrees -= 360;
    return degrees;
}

void CameraScopeController::OnLateFrame() {
    const float dragY = Input::GetAxis("Mouse Y");
    if (dragY == 0) return;
    yaw += speedH * Input::GetAxis("Mouse X");
    pitch -= speedV * dragY;
    // Wrapping precedes the clamp, so 365 becomes 5 instead of stopping at the upper limit.
    pitch = std::clamp(wrapTurn(pitch), yMinLimit, yMaxLimit);
    yaw = std::clamp(wrapTurn(yaw), xMinLimit, xMaxLimit);
    object().setRotation(fromEuler(Vec3(pitch, yaw, 0)));
}

void CameraScopeController::OnPhysicsStep() {
    Camera* camera = cam.get();
    const Slider* zoom = slider.get();
    if (!camera || !zoom) return;
    // The starting slider value 0.6 aims at 60 degrees.
    camera->fieldOfView = lerp(camera->fieldOfView, zoom->value() * kFieldOfViewRange, sensitivity);
}

void CameraScopeController::Register() {
    TypeRegistry::instance()
        .add<CameraScopeController>("CameraScopeController")
        .field("cam", &CameraScopeController::cam)
        .field("slider", &CameraScopeController::slider)
        .field("sensitivity", &CameraScopeController::sensitivity)
        .field("speedH", &CameraScopeController::speedH)
        .field("speedV", &CameraScopeController::speedV)
        .field("yMinLimit", &CameraScopeController::yMinLimit)
        .field("yMaxLimit", &CameraScopeController::yMaxLimit)
        .field("xMinLimit", &CameraScopeController::xMinLimit)
        .field("xMaxLimit", &CameraScopeController::xMaxLimit)
        .field("yaw", &CameraScopeController::yaw)
        .field("pitch", &CameraScopeController::pitch);
}

}  // namespace talon
