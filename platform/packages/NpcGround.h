#pragma once

#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

#include <optional>
#include <string_view>

namespace talon {

/// Where the ground lies under a creature. The probe is a ray straight down that looks past
/// the creature's own colliders, other creatures (objects driven by the NPC AI) and objects
/// tagged as the hunted one, so a creature never walks on top of its prey or its kin.
namespace NpcGround {

/// Height (metres, world Y) of the first ground surface under `at`, searched from `above`
/// metres over it to `below` metres under it; empty when nothing is there.
std::optional<float> surfaceBelow(const SceneObject& self, Vec3 at, float above, float below, std::string_view huntedTag);

}  // namespace NpcGround

}  // namespace talon
