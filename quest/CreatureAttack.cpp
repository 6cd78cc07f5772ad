/*
 * Passes a creature's landed attack to the target's health as a float, once install has registered
 * the handler.
 */
#include "quest/CreatureAttack.h"

#include "platform/packages/NpcAi.h"
#include "player/PlayerHealth.h"

namespace talon::CreatureAttack {

void land(NpcAi&, SceneObject& target, int damage) {
    if (PlayerHealth* health = target.getComponent<PlayerHealth>()) health->DamagePlayer(static_cast<float>(damage));
}

void install() { NpcAi::setAttackHandler(&land); }

}  // namespace talon::CreatureAttack
