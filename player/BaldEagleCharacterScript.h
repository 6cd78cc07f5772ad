#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace talon {

/// The bird's flight controller. What the level already relies on: the carry state, the carry
/// point, the flying and grounded flags and the component's enabled flag (switched off while a
/// carry, the seller panel or the special attack runs). Flight itself (take-off, soaring, flying,
/// the ground check and landing) comes with the bird's own work in this class.
class BaldEagleCharacterScript : public Behaviour {
public:
    /// The live flight controller, published when it begins.
    static Ref<BaldEagleCharacterScript> ins;

    /// Carrying something; blocks landing.
    bool Picked = false;
    /// Attachment point of carried things; the carried thing is its first child.
    Ref<SceneObject> PickPoint;
    /// The script drives the velocity (in the air).
    bool isFlying = false;
    /// On the ground after a landing.
    bool isGrounded = true;

    void OnBegin() override;

    static void Register();
};

}  // namespace talon
