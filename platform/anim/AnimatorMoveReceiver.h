#pragma once

namespace talon {

/// Game code that moves its object itself from the animation's root motion. A behaviour that
/// also derives from this, on the same object as an Animator, takes the root motion over: while
/// it is active and enabled, the Animator calls `OnAnimatorMove` after each of its updates
/// instead of moving the object, whatever `applyRootMotion` says.
class AnimatorMoveReceiver {
public:
    virtual ~AnimatorMoveReceiver() = default;
    /// Called once per frame, after the Animator advanced; read `Animator::deltaPosition()` or
    /// `rootMotionVelocity()` and move the object as the game wants.
    virtual void OnAnimatorMove() = 0;
};

}  // namespace talon
