#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace talon {

/// Contact damage on a trigger volume of the bird: a creature of the NPC AI package whose tag
/// is in the live attack's `HitTags` takes the attack's current damage once each time it enters
/// the volume. Without a live `PlayerAttack` nothing is damaged.
class ApplyDamage : public Behaviour {
public:
    /// Designer settings kept with the content; the contact damage does not consult them.
    bool useHitEffect = false;
    Ref<SceneObject> hitOtherEffect;

    void OnZoneEnter(Collider& other) override;

    static void Register();
};

}  // namespace talon
