#pragma once

#include "platform/core/Math.h"

namespace talon {

class SceneObject;

/// The easing that the follow cameras share.
namespace FollowMotion {

/// Normalised linear interpolation of rotations by `t` clamped to 0..1, the shorter way round.
Quat nlerp(Quat from, Quat to, float t);
/// Moves `self` towards `target`: position by `positionT`, rotation (nlerp) by `rotationT`,
/// both clamped to 0..1.
void ease(SceneObject& self, const SceneObject& target, float positionT, float rotationT);

}  // namespace FollowMotion

}  // namespace talon
