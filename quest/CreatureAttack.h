#pragma once

namespace talon {

class NpcAi;
class SceneObject;

/// Where the attacks of the level's creatures land: on the bird's health, through
/// `PlayerHealth.DamagePlayer` with the creature's attack damage. A target without a health
/// takes nothing.
namespace CreatureAttack {

/// One landed attack.
void land(NpcAi& creature, SceneObject& target, int damage);
/// Makes `land` the package's attack handler.
void install();

}  // namespace CreatureAttack

}  // namespace talon
