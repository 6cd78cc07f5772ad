/*
 * Runs the bird as a small state machine over `isGrounded`, `soaring` and `isFlying`, which decide
 * whether root motion and gravity or the script's own velocity moves the body. `Soar` starts a
 * take-off, the animator's current clip tells when the script takes over, and the ground ray ends
 * the flight or starts one when the ground disappears. Input arrives through public fields that
 * other components write, and `Move` consumes them on the next frame step. The animator and body
 * are looked up once at begin and tested before each use.
 */
#include "player/BaldEagleCharacterScript.h"

#include "platform/anim/Animator.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/RunReset.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerSpecialAttack.h"

#include <algorithm>

namespace talon {

Ref<BaldEagleCharacterScript> BaldEagleCharacterScript::ins;

namespace {
// A static outlives the scene objects it refers to, so this callback empties the reference.
RunReset resetInstance([] { BaldEagleCharacterScript::ins = {}; });
}

void BaldEagleCharacterScript::OnBegin() {
    // If several controllers begin, the last one is the one published.
    ins = this;
    baldEagleAnimator = object().getComponent<Animator>();
    baldEagleRigid = object().getComponent<Rigidbody>();
    if (!baldEagleRigid)
        Log::error("BaldEagleCharacterScript on " + object().path() + ": expected a Rigidbody on the bird; it cannot fly or fall");
}

void BaldEagleCharacterScript::OnFrame() {
    // Levelling comes first so that `Move` builds its velocity from corrected axes. Clips are read
    // before the ground check, so a `soaring` flag cleared in this frame no longer blocks a
    // landing.
    standUpright();
    Move();
    followHoverClips();
    GroundedCheck();
}

void BaldEagleCharacterScript::standUpright() {
    // The body has no rotation locks, so contacts (a landing on a falling creature, a dive into
    // the ground) leave it spinning; a bird rolled onto its side would take off sideways for
    // good, so its own controller keeps it level.
    if (object().up().y >= kTippedUp) return;
    // The special attack's dive points the bird at its prey.
    if (const auto* special = object().getComponent<PlayerSpecialAttack>(); special && special->Attack) return;
    Vec3 heading = object().forward();
    heading.y = 0;
    // A forward axis within about 0.001 of vertical has no usable horizontal part, so the negated
    // up axis, then nearly horizontal, replaces it. The comma keeps both assignments under the
    // `if`.
    if (heading.x * heading.x + heading.z * heading.z < 1e-6f) heading = object().up() * -1.0f, heading.y = 0;
    object().lookAt(object().position() + heading);
}

void BaldEagleCharacterScript::followHoverClips() {
    Animator* animator = baldEagleAnimator.get();
    if (!animator) return;
    const std::string& clip = animator->currentClipName(0);
    if (clip == "Hover") {
        // The flag makes this run once per take-off, and from here on the ground ray may land the
        // bird.
        if (soaring) {
            soaring = false;
            setBool("IsSoaring", false);
            setRootMotion(false);
        }
    } else if (clip == "HoverOnce") {
        // Runs on each frame that the clip plays, so speed gained in `Move` is overwritten with
        // the cruising speed until the clip changes. Root motion goes off because the script sets
        // the velocity from now on.
        forwardSpeed = meanForwardSpeed;
        setRootMotion(false);
        isFlying = true;
    }
}

void BaldEagleCharacterScript::Move() {
    const float dt = Time::deltaTime();
    Rigidbody* body = baldEagleRigid.get();
    if (Animator* animator = baldEagleAnimator.get()) {
        animator->SetFloat("Forward", runSpeed * forwardAcceleration);
        animator->SetFloat("Turn", yawVelocity);
        animator->SetFloat("UpDown", upDown);
        animator->SetFloat("UpVelocity", body ? body->velocity().y : 0.0f);
    }
    // The animator's floats above are needed on the ground too; velocity is left to root motion
    // and gravity there.
    if (!isFlying) return;

    // At 1/60 s the factor is 0.05, so 1.5 m/s drops to 1.425. The recovery below adds back only
    // about 0.0001, so a released stick brings the bird almost to a halt.
    if (forwardAcceleration == 0) forwardSpeed = lerp(forwardSpeed, 0, dt * kDecayRate);
    // Stick back or dive input: the dive key decides; otherwise the climb key does.
    const bool vertical = (forwardAcceleration < 0 || upDown < 0) ? downFly : upFly;
    Vec3 velocity = object().forward() * forwardSpeed;
    // Input of 0.5 adds 1.5 m/s along the bird's own up axis. With `upDown` at -0.4 and the dive
    // key released, `vertical` is false, so the descent stops at once while `upDown` is still
    // decaying.
    if (vertical) velocity += object().up() * (upDown * kClimbSpeed);
    if (body) body->setVelocity(velocity);
    // Turns about the world's up axis, so the bird does not roll. The velocity is already set, so
    // the new heading takes effect on the next frame.
    object().rotateAround(object().position(), axis::up, dt * yawVelocity * kTurnDegrees);
    // The `max` makes this a one-way pull: below cruising speed it raises the speed, above it
    // nothing changes.
    forwardSpeed = lerp(forwardSpeed, std::max(meanForwardSpeed, forwardSpeed), dt * speedDumpingTime);
    // Full stick adds 1 m/s per second, so 1.5 reaches the default limit of 3 in about 1.5 s. The
    // lower bound keeps the bird from flying backwards.
    forwardSpeed = std::clamp(forwardSpeed + forwardAcceleration * dt, 0.0f, maxForwardSpeed);
    // Sits behind the `isFlying` return, so on the ground `upDown` keeps its value.
    upDown = lerp(upDown, 0, dt * kDecayRate);
}

void BaldEagleCharacterScript::GroundedCheck() {
    // With the default values the ray starts 1 m above the pivot and is 5 m long, so it reaches 4
    // m below it.
    const Vec3 origin = object().position() + axis::up * groundedCheckOffset;
    if (Physics::Raycast(origin, -axis::up, groundCheckDistance, Physics::DefaultRaycastLayers)) {
        // `soaring` keeps a take-off from landing again while the ground is still in reach, and
        // `isGrounded` makes the landing happen once. A carrying bird stays ungrounded, so it
        // lands on the first check after `Picked` clears if ground is in reach.
        if (!soaring && !isGrounded && !Picked) {
            Landing();
            isGrounded = true;
        }
        return;
    }
    isGrounded = false;
    // A bird already flying needs no switch. Otherwise it has walked off an edge or climbed out of
    // reach during take-off, and flight begins without waiting for "HoverOnce".
    if (isFlying) return;
    setBool("Landing", false);
    setBool("IsSoaring", true);
    setGravity(false);
    soaring = true;
    isFlying = true;
}

// Leaves `isGrounded` to the caller; `GroundedCheck` sets it right after.
void BaldEagleCharacterScript::Landing() {
    setBool("Landing", true);
    setRootMotion(true);
    setGravity(true);
    isFlying = false;
}

// Does not set `isFlying`: root motion stays on so the animation can lift the bird until
// "HoverOnce" plays.
void BaldEagleCharacterScript::Soar() {
    if (!isGrounded) return;
    setBool("Landing", false);
    setBool("IsSoaring", true);
    setGravity(false);
    soaring = true;
    isGrounded = false;
}

void BaldEagleCharacterScript::Attack() { trigger("Attack"); }
void BaldEagleCharacterScript::Attack2() { trigger("Attack2"); }
void BaldEagleCharacterScript::Jump() { trigger("JumpLeftFoot"); }
void BaldEagleCharacterScript::Hit() { trigger("Hit"); }
void BaldEagleCharacterScript::SitDown() { trigger("SitDown"); }
void BaldEagleCharacterScript::StandUp() { trigger("StandUp"); }
void BaldEagleCharacterScript::Down() { trigger("Down"); }
void BaldEagleCharacterScript::Rebirth() { trigger("Rebirth"); }
void BaldEagleCharacterScript::Grooming() { trigger("Grooming"); }
void BaldEagleCharacterScript::TailGrooming() { trigger("Grooming2"); }
void BaldEagleCharacterScript::Call() { trigger("Call"); }
void BaldEagleCharacterScript::Eat() { trigger("Eat"); }
void BaldEagleCharacterScript::CrouchStart() { setBool("Crouch", true); }
void BaldEagleCharacterScript::CrouchEnd() { setBool("Crouch", false); }
// Affects the animator's "Forward" value alone; flight speed does not use it.
void BaldEagleCharacterScript::RunStart() { runSpeed = 2.0f; }
void BaldEagleCharacterScript::RunEnd() { runSpeed = 1.0f; }

// Without an animator the helpers below do nothing, yet their callers still change the flight
// flags.
void BaldEagleCharacterScript::trigger(const std::string& name) {
    if (Animator* animator = baldEagleAnimator.get()) animator->SetTrigger(name);
}

void BaldEagleCharacterScript::setBool(const char* name, bool value) {
    if (Animator* animator = baldEagleAnimator.get()) animator->SetBool(name, value);
}

void BaldEagleCharacterScript::setRootMotion(bool on) {
    if (Animator* animator = baldEagleAnimator.get()) animator->applyRootMotion = on;
}

void BaldEagleCharacterScript::setGravity(bool on) {
    if (Rigidbody* body = baldEagleRigid.get()) body->setUseGravity(on);
}

void BaldEagleCharacterScript::Register() {
    TypeRegistry::instance()
        .add<BaldEagleCharacterScript>("BaldEagleCharacterScript")
        .field("isFlying", &BaldEagleCharacterScript::isFlying)
        .field("upDown", &BaldEagleCharacterScript::upDown)
        .field("forwardAcceleration", &BaldEagleCharacterScript::forwardAcceleration)
        .field("yawVelocity", &BaldEagleCharacterScript::yawVelocity)
        .field("groundCheckDistance", &BaldEagleCharacterScript::groundCheckDistance)
        .field("soaring", &BaldEagleCharacterScript::soaring)
        .field("isGrounded", &BaldEagleCharacterScript::isGrounded)
        .field("forwardSpeed", &BaldEagleCharacterScript::forwardSpeed)
        .field("maxForwardSpeed", &BaldEagleCharacterScript::maxForwardSpeed)
        .field("meanForwardSpeed", &BaldEagleCharacterScript::meanForwardSpeed)
        .field("speedDumpingTime", &BaldEagleCharacterScript::speedDumpingTime)
        .field("groundedCheckOffset", &BaldEagleCharacterScript::groundedCheckOffset)
        .field("runSpeed", &BaldEagleCharacterScript::runSpeed)
        .field("Picked", &BaldEagleCharacterScript::Picked)
        .field("PickPoint", &BaldEagleCharacterScript::PickPoint)
        .field("upFly", &BaldEagleCharacterScript::upFly)
        .field("downFly", &BaldEagleCharacterScript::downFly)
        .state("baldEagleAnimator", &BaldEagleCharacterScript::baldEagleAnimator)
        .state("baldEagleRigid", &BaldEagleCharacterScript::baldEagleRigid)
        .staticField("ins", &BaldEagleCharacterScript::ins)
        .handler("Move", &BaldEagleCharacterScript::Move)
        .handler("GroundedCheck", &BaldEagleCharacterScript::GroundedCheck)
        .handler("Landing", &BaldEagleCharacterScript::Landing)
        .handler("Soar", &BaldEagleCharacterScript::Soar)
        .handler("Attack", &BaldEagleCharacterScript::Attack)
        .handler("Attack2", &BaldEagleCharacterScript::Attack2)
        .handler("Jump", &BaldEagleCharacterScript::Jump)
        .handler("Hit", &BaldEagleCharacterScript::Hit)
        .handler("SitDown", &BaldEagleCharacterScript::SitDown)
        .handler("StandUp", &BaldEagleCharacterScript::StandUp)
        .handler("Down", &BaldEagleCharacterScript::Down)
        .handler("Rebirth", &BaldEagleCharacterScript::Rebirth)
        .handler("Grooming", &BaldEagleCharacterScript::Grooming)
        .handler("TailGrooming", &BaldEagleCharacterScript::TailGrooming)
        .handler("Call", &BaldEagleCharacterScript::Call)
        .handler("Eat", &BaldEagleCharacterScript::Eat)
        .handler("CrouchStart", &BaldEagleCharacterScript::CrouchStart)
        .handler("CrouchEnd", &BaldEagleCharacterScript::CrouchEnd)
        .handler("RunStart", &BaldEagleCharacterScript::RunStart)
        .handler("RunEnd", &BaldEagleCharacterScript::RunEnd);
}

}  // namespace talon
