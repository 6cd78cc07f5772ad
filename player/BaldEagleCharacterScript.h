#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace talon {

class Animator;
class Rigidbody;

/// The bird's flight controller. On the ground the bird walks by the animation's root motion
/// with gravity on; `Soar` takes it off into a climb driven by the take-off animation; once the
/// animation reaches "HoverOnce" the script drives the velocity along the bird's forward axis
/// with gravity off; the ground ray lands it by itself when ground comes within reach below,
/// unless it carries something (`Picked`).
///
/// Each frame, while enabled: `Move` (animator parameters, flight physics), the hover clips
/// (end of take-off), `GroundedCheck` (landing, or flight when the ground is lost). The level
/// switches the component off while a carry, the seller panel or target selection runs.
///
/// The bird's colliders belong on the ignore-raycast layer, or the ground ray meets the bird.
class BaldEagleCharacterScript : public Behaviour {
public:
    /// The live flight controller, published when it begins.
    static Ref<BaldEagleCharacterScript> ins;

    /// The bird's animator and rigid body, found on the bird when the component begins.
    Ref<Animator> baldEagleAnimator;
    Ref<Rigidbody> baldEagleRigid;

    /// The script drives the velocity (in the air).
    bool isFlying = false;
    /// Climb (+) or dive (-) input, -1..1; decays towards 0 while flying.
    float upDown = 0;
    /// Forward stick ("Vertical"), -1..1, written every physics step by the input controller.
    float forwardAcceleration = 0;
    /// Turn input ("Horizontal" x 0.25), written every physics step by the input controller.
    float yawVelocity = 0;
    /// Length of the downward ground ray, metres.
    float groundCheckDistance = 5.0f;
    /// From take-off until the animation reaches "Hover".
    bool soaring = false;
    /// On the ground after a landing.
    bool isGrounded = true;
    /// Flight speed along the bird's forward axis, metres per second.
    float forwardSpeed = 0;
    /// Upper bound of `forwardSpeed`, metres per second.
    float maxForwardSpeed = 3.0f;
    /// Cruising speed that `forwardSpeed` recovers towards, and the speed flight starts with.
    float meanForwardSpeed = 1.5f;
    /// Rate factor (per second) of the recovery towards the cruising speed.
    float speedDumpingTime = 0.1f;
    /// Height above the bird's pivot where the ground ray starts, metres.
    float groundedCheckOffset = 1.0f;
    /// Multiplier of the "Forward" animation parameter: 1 walking, 2 running.
    float runSpeed = 1.0f;
    /// Carrying something; blocks landing.
    bool Picked = false;
    /// Attachment point of carried things; the carried thing is its first child.
    Ref<SceneObject> PickPoint;
    /// The climb key is held (written every frame by the input controller).
    bool upFly = false;
    /// The dive key is held (written every frame by the input controller).
    bool downFly = false;

    /// Rate per second at which a released stick slows the flight and `upDown` decays.
    static constexpr float kDecayRate = 3.0f;
    /// Metres per second of vertical velocity at full climb or dive input.
    static constexpr float kClimbSpeed = 3.0f;
    /// Degrees of turn per second at `yawVelocity` 1.
    static constexpr float kTurnDegrees = 100.0f;

    /// Publishes `ins` and finds the animator and the rigid body.
    void OnBegin() override;
    /// A bird tipped further than this from upright (its up axis' height, the cosine of the
    /// tilt: about 26 degrees) is levelled on its heading at the start of the frame step,
    /// except while the special attack dives.
    static constexpr float kTippedUp = 0.9f;

    /// The frame step: standing a tipped bird up, `Move`, the hover clips, `GroundedCheck`.
    void OnFrame() override;

    /// Writes the animator's floats and, while flying, moves and turns the bird.
    void Move();
    /// Casts the ground ray: lands on a hit, starts flying when the ground is lost.
    void GroundedCheck();
    /// Lands: "Landing" on, root motion on, gravity on, no longer flying.
    void Landing();
    /// Takes off, only from the ground.
    void Soar();

    /// Action triggers of the animator.
    void Attack();
    void Attack2();
    void Jump();
    void Hit();
    void SitDown();
    void StandUp();
    void Down();
    void Rebirth();
    void Grooming();
    void TailGrooming();
    void Call();
    void Eat();
    void CrouchStart();
    void CrouchEnd();
    /// Running doubles the "Forward" parameter.
    void RunStart();
    void RunEnd();

    static void Register();

private:
    void trigger(const std::string& name);
    void setBool(const char* name, bool value);
    void setRootMotion(bool on);
    void setGravity(bool on);
    /// The end of the take-off, read from the first clip playing on layer 0.
    void followHoverClips();
    void standUpright();
};

}  // namespace talon
