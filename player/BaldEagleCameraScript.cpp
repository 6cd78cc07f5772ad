/*
 * Splits the orbit camera between two steps: the frame step turns input into angles and distance,
 * and the physics step moves the rig. Rotation is set on the rig and the offset on the camera
 * below it, so turning the rig swings the camera around the target.
 */
#include "player/BaldEagleCameraScript.h"

#include "platform/core/Clock.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"

namespace talon {

void BaldEagleCameraScript::OnBegin() {
    CameraRotationX();
    CameraRotationY();
}

void BaldEagleCameraScript::OnFrame() {
    if (Input::GetKey("Mouse1")) {
        cameraAngleY += Input::GetAxis("Mouse X");
        cameraAngleX += Input::GetAxis("Mouse Y");
    }
    CameraRotationX();
    CameraRotationY();
    const float scroll = Input::GetAxis("Mouse ScrollWheel");
    // The wheel gives a direction, not an amount: distance changes by one metre per second of
    // scrolling.
    if (scroll > kScrollDeadZone)
        cameraDistance += Time::deltaTime();
    else if (scroll < -kScrollDeadZone)
        cameraDistance -= Time::deltaTime();
    if (SceneObject* camera = baldEagleCamera.get()) camera->setLocalPosition(Vec3(0, cameraDistance, -2 * cameraDistance));
}

void BaldEagleCameraScript::OnPhysicsStep() {
    const SceneObject* followed = target.get();
    if (!followed) return;
    // A step of 0.02 s covers 0.2 of the remaining gap; the clamp stops long steps from
    // overshooting the target.
    object().setPosition(lerp(object().position(), followed->position(), clamp01(Time::deltaTime() * kFollowRate)));
}

void BaldEagleCameraScript::TargetSet(SceneObject* aTarget) { target = aTarget; }

// The default angles 180 and 0 give 360 and 360 degrees, which is no rotation.
void BaldEagleCameraScript::CameraRotationX() { object().setLocalRotation(fromEuler(Vec3(cameraAngleX + 180, 360 - cameraAngleY, 0))); }

void BaldEagleCameraScript::CameraRotationY() { CameraRotationX(); }

void BaldEagleCameraScript::Register() {
    TypeRegistry::instance()
        .add<BaldEagleCameraScript>("BaldEagleCameraScript")
        .field("target", &BaldEagleCameraScript::target)
        .field("baldEagleCamera", &BaldEagleCameraScript::baldEagleCamera)
        .field("cameraAngleX", &BaldEagleCameraScript::cameraAngleX)
        .field("cameraAngleY", &BaldEagleCameraScript::cameraAngleY)
        .field("cameraDistance", &BaldEagleCameraScript::cameraDistance)
        .handler("CameraRotationX", &BaldEagleCameraScript::CameraRotationX)
        .handler("CameraRotationY", &BaldEagleCameraScript::CameraRotationY);
}

}  // namespace talon
