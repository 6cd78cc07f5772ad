#pragma once

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorControllerAsset.h"
#include "platform/anim/AnimatorStateMachine.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

#include <memory>
#include <string>
#include <string_view>

namespace talon {

/// Runs an animator controller on its object (registered as "Animator"): parameters that game
/// code sets, a state machine advanced every frame by the scaled frame time, and root motion.
///
/// Each frame, in the OnFrame phase: the state machine advances by `Time::deltaTime()` x
/// `speed` and fires its transitions; then the root motion of this frame goes to the object's
/// AnimatorMoveReceivers when it has an active one, or else, with `applyRootMotion`, moves the
/// object by `rootMotionVelocity()` x deltaTime along its own axes. Parameters set by a
/// behaviour whose OnFrame runs later in the same frame are seen in the next frame.
///
/// A disabled Animator (or one on an inactive object) is frozen: states hold their time, no
/// transition fires and nothing moves; parameters can still be set. Without a controller it
/// ignores parameter writes and reads as defaults. The state machine is built from the
/// controller on first use and again whenever `controller` is replaced (parameters restart).
class Animator : public Behaviour {
public:
    static void Register();

    /// The controller to run; content names it ("Bird" reads `anim/Bird.json`).
    std::shared_ptr<const AnimatorController> controller;
    /// Whether the animation's root motion moves the object (unless game code takes it over).
    bool applyRootMotion = false;
    /// Playback rate of every layer and of root motion; 1 is normal speed.
    float speed = 1;

    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    /// 0 for an unknown parameter or one of another type.
    float GetFloat(std::string_view name) const;
    /// A bool's value or whether a trigger is set; false for an unknown parameter.
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;

    /// Jumps to a state of layer 0 without blending; playing the current state again changes
    /// nothing. An unknown state writes a log line and changes nothing.
    void Play(const std::string& state);
    /// Jumps to a state of `layer`, starting at `normalizedTime` (fraction of its length).
    void Play(const std::string& state, int layer, float normalizedTime);

    /// The clip the current state of `layer` plays; "" without a controller or clip.
    const std::string& currentClipName(int layer = 0) const;
    const std::string& currentStateName(int layer = 0) const;
    bool isInState(std::string_view state, int layer = 0) const;
    /// Fraction of the current state of `layer` played (see AnimatorStateMachine).
    float normalizedTime(int layer = 0) const;
    /// Root-motion velocity of layer 0's state in m/s, in the object's local frame, scaled by
    /// `speed`; zero while the Animator is frozen or has no controller.
    Vec3 rootMotionVelocity() const;
    /// World-space displacement (metres) of the root motion in the last frame the Animator ran.
    Vec3 deltaPosition() const { return deltaPosition_; }

    /// The running state machine; nullptr without a controller.
    AnimatorStateMachine* stateMachine() const;

    void OnFrame() override;

private:
    /// True when an active AnimatorMoveReceiver on the object was called.
    bool handOverRootMotion();

    /// Built lazily; it holds its controller, so comparing addresses finds a replaced one.
    mutable std::unique_ptr<AnimatorStateMachine> machine_;
    Vec3 deltaPosition_{0};
};

}  // namespace talon
