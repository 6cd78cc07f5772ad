#pragma once

#include "platform/core/Math.h"

#include <optional>

namespace talon {

/// How the level's orbit camera is turned to look the way the bird heads, through the input a
/// player has: the secondary button held ("Mouse1") and a sideways drag ("Mouse X"). The
/// window's camera follow and the bot, which looks at the level through the same camera, both
/// turn it by these numbers.
namespace OrbitFollow {

/// Degrees the orbit camera turns for one unit of "Mouse X" in a frame: the level's rig turns
/// its view to the left as the drag goes right.
inline constexpr float kDegreesPerDrag = -1.0f;
/// Share of the angle to the heading closed per second.
inline constexpr float kRate = 4.0f;
/// Drag values are sent in steps of this, so that a steady turn is one input, not one a frame.
inline constexpr float kDragStep = 0.02f;

/// Degrees about the world's up axis of a direction's horizontal part; nothing when it has
/// almost none (looking straight up or down), where a heading means nothing.
std::optional<float> bearing(Vec3 direction);

/// The "Mouse X" drag, in steps of `kDragStep` within -1..1, that turns a camera looking along
/// `looking` towards `heading` over a frame of `seconds`; nothing when either has no heading.
std::optional<float> drag(Vec3 heading, Vec3 looking, float seconds);

/// The drag that turns the view by `degrees` in one frame (within -1..1, in steps).
float dragFor(float degrees);

}  // namespace OrbitFollow

}  // namespace talon
