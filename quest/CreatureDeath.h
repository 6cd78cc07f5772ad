#pragma once

#include "platform/core/Routine.h"

namespace talon {

class NpcAi;

/// The level's death of a creature, run by the NPC AI package when a creature's health runs
/// out. In scaled game time: a flying creature first sinks (its agent's base offset down 0.5
/// every 0.05 s until at the ground); the agent stops and the health bar fades (or hides); 0.5 s
/// later the creature becomes a body ("Dead": edible, carryable, deliverable); 2 s later its
/// combat text and minimap marker go; 2 s later its audio and animator stop (the body keeps its
/// pose); 0.5 s later its AI stops and the kill counts: the quest manager's `enemyDead` + 1, a
/// progress check, 150 coins to the run score and the balance, and the health bar is destroyed.
/// A body eaten before then is never counted, since the sequence ends with its object.
namespace CreatureDeath {

/// Coins a counted kill pays.
inline constexpr int kKillReward = 150;

/// The sequence for one creature; the package owns and starts it.
Routine run(NpcAi& creature);
/// Makes `run` the package's death routine.
void install();

}  // namespace CreatureDeath

}  // namespace talon
