/*
 * Turns a camera around a centre object at a rate independent of the frame rate, since the angle
 * is scaled by the frame's delta time. OnBegin replaces unset references, and OnFrame does nothing
 * while either is still empty.
 */
#include "player/RotateCameraAround.h"

#include "platform/core/Clock.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"

namespace talon {

void RotateCameraAround::OnBegin() {
    if (!cam)
        if (Camera* main = Camera::main()) cam = &main->object();
    if (!ObjectLookAt) ObjectLookAt = &object();
}

void RotateCameraAround::OnFrame() {
    SceneObject* orbiting = cam.get();
    const SceneObject* centre = ObjectLookAt.get();
    if (!orbiting || !centre) return;
    orbiting->lookAt(centre->position());
    // At the default speed of 10 a full circle takes 36 s.
    orbiting->rotateAround(centre->position(), axis::up, speed * Time::deltaTime());
}

void RotateCameraAround::Register() {
    TypeRegistry::instance()
        .add<RotateCameraAround>("RotateCameraAround")
        .field("cam", &RotateCameraAround::cam)
        .field("ObjectLookAt", &RotateCameraAround::ObjectLookAt)
        .field("speed", &RotateCameraAround::speed);
}

}  // namespace talon
