#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Ray.h"

namespace talon {

/// A view of the scene from its object (registered as "Camera"): it looks along the object's
/// forward (+Z) with the object's up (+Y) at the top of the screen, and maps the 1920 x 1080
/// reference frame (origin bottom-left, x right, y up) onto that view. The object's scale does
/// not matter.
class Camera : public Component {
public:
    static void Register();
    Camera();
    ~Camera() override;
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    /// Vertical field of view in degrees, for perspective cameras.
    float fieldOfView = 60;
    /// Distance of the near and far clipping planes, metres.
    float nearClip = 0.3f;
    float farClip = 1000;
    bool orthographic = false;
    /// Half the view's height in metres, for orthographic cameras.
    float orthographicSize = 5;
    /// Drawing order: cameras of higher depth draw later, on top.
    float depth = 0;
    /// Keeps the horizon level: the view looks along the object's forward with the world's up
    /// at the top of the screen, whatever the object's roll (a camera carried by a bird that
    /// tips as it dives or lands).
    bool levelHorizon = false;

    /// The rotation the camera views the world with: its object's, or with `levelHorizon` the
    /// same forward with the roll taken out.
    Quat viewRotation() const;

    /// The first camera, in the order they were made, that is active and enabled and whose
    /// object is tagged "MainCamera"; nullptr when there is none.
    static Camera* main();
    /// The camera a screen shows: the active and enabled camera of the highest depth, which
    /// draws over the others (among equals the main camera, else the later made); nullptr when
    /// no camera is live. Cameras fill the whole screen and clear it, so the others' pictures
    /// are all covered.
    static Camera* showing();

    /// Width over height of the reference frame.
    static float aspect();

    /// The ray from the near plane through a screen point (reference frame): a perspective
    /// camera's rays fan out from its position, an orthographic camera's run parallel to its
    /// forward.
    Ray ScreenPointToRay(Vec2 screenPoint) const;
    /// The screen point (reference frame) of a world point in x and y, and in z its distance in
    /// metres in front of the camera along its forward (negative behind it, where x and y are
    /// mirrored).
    Vec3 WorldToScreenPoint(Vec3 worldPoint) const;
    /// The world point at screen point x, y (reference frame) and `z` metres in front of the
    /// camera: the inverse of WorldToScreenPoint.
    Vec3 ScreenToWorldPoint(Vec3 screenPoint) const;

private:
    /// Half the view's extent (width, height) at one metre (perspective) or overall
    /// (orthographic).
    Vec2 halfExtent() const;
};

}  // namespace talon
