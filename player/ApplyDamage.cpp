/*
 * Passes contact damage from the live `PlayerAttack`, which supplies the tag filter and the
 * amount, to the `NpcAi` of the object that entered.
 */
#include "player/ApplyDamage.h"

#include "platform/core/TypeRegistry.h"
#include "platform/packages/NpcAi.h"
#include "platform/physics/Collider.h"
#include "player/PlayerAttack.h"

namespace talon {

void ApplyDamage::OnZoneEnter(Collider& other) {
    const PlayerAttack* attack = PlayerAttack::ins.get();
    if (!attack) return;
    SceneObject& target = other.object();
    NpcAi* creature = target.getComponent<NpcAi>();
    // An object with a matching tag but no `NpcAi` is passed over; the null test has to come
    // first.
    if (creature && attack->hitsTag(target.tag())) creature->Damage(attack->damage, NpcAi::AttackerKind::Player);
}

void ApplyDamage::Register() {
    TypeRegistry::instance()
        .add<ApplyDamage>("ApplyDamage")
        .field("useHitEffect", &ApplyDamage::useHitEffect)
        .field("hitOtherEffect", &ApplyDamage::hitOtherEffect);
}

}  // namespace talon
