#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace talon {

/// The orbit camera on its own rig: the rig follows the target in the physics step and turns by
/// the two orbit angles; the camera, a child of the rig, sits up and behind at a distance that
/// the scroll wheel changes. While the secondary pointer button ("Mouse1") is held, "Mouse X"
/// and "Mouse Y" turn the rig. Angles and distance have no limits.
class BaldEagleCameraScript : public Behaviour {
public:
    /// What the rig follows (designer-set or given through `TargetSet`).
    Ref<SceneObject> target;
    /// The camera object, a child of the rig.
    Ref<SceneObject> baldEagleCamera;
    /// Orbit angles, degrees.
    float cameraAngleX = 180.0f;
    float cameraAngleY = 0.0f;
    /// Metres; the camera sits at (0, d, -2d) in the rig.
    float cameraDistance = 3.0f;

    /// Share of the way to the target the rig covers per second of physics time.
    static constexpr float kFollowRate = 10.0f;
    /// Scroll wheel values within this of 0 leave the distance alone.
    static constexpr float kScrollDeadZone = 0.01f;

    /// Applies the angles.
    void OnBegin() override;
    /// Orbit and zoom input, then the camera's place in the rig.
    void OnFrame() override;
    /// Follows the target.
    void OnPhysicsStep() override;

    /// Follows `aTarget` from now on.
    void TargetSet(SceneObject* aTarget);
    /// Both apply the current angles to the rig's local rotation.
    void CameraRotationX();
    void CameraRotationY();

    static void Register();
};

}  // namespace talon
