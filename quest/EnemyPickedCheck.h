#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <optional>

namespace talon {

/// The carry state of a creature body: the level calls `Picked` when the bird picks it up or
/// lets it go, and sets `Dropped` while it falls. A falling body looks straight down each frame
/// and settles (its rigid body turns kinematic) once the nearest thing under it, other than its
/// own colliders, is neither the bird ("Player") nor a creature ("Respawn"). It settles resting
/// on what the ray met: the bottom of its box (or its position, without one) is put there,
/// wherever its pivot sits and however far it fell in the last frame.
class EnemyPickedCheck : public Behaviour {
public:
    /// Let go and falling.
    bool Dropped = false;
    /// Metres above the body's position where the ground ray starts.
    float groundedCheckOffset = 0.25f;
    /// Metres of the downward ground ray.
    float groundCheckDistance = 0.75f;
    /// The body's interaction prompt zone (optional); hidden while carried.
    Ref<SceneObject> UI_ColliderObject;

    /// true: picked up (the prompt hides); false: let go (the prompt shows).
    void Picked(bool val);

    void OnFrame() override;

    static void Register();

private:
    /// The height of the ground the ray meets, when it is ground.
    std::optional<float> groundBelow() const;
    /// The lowest point of the body's box in the world (its position when it has none).
    float bottom() const;
};

}  // namespace talon
