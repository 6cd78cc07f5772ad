/*
 * Walks a list of creatures with a repeating timer and an index that moves on by one at each tick.
 * A delay of zero or less is logged and starts no timer.
 */
#include "quest/ActiveEnemyAfterTime.h"

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace talon {

void ActiveEnemyAfterTime::OnBegin() {
    if (Activetime <= 0) {
        Log::error("ActiveEnemyAfterTime \"" + object().path() + "\": Activetime must be above 0 seconds, got " +
                   std::to_string(Activetime) + "; no creature is switched on");
        return;
    }
    StartTimer(Activetime, Activetime, [this] { Spawn(); });
}

void ActiveEnemyAfterTime::Spawn() {
    // The timer repeats, so ticks after the last entry end here.
    if (i < 0 || i >= static_cast<int>(Enemy.size())) return;
    if (SceneObject* creature = Enemy[static_cast<std::size_t>(i)].get()) creature->setActive(true);
    // An empty slot still uses up its turn: with Activetime 5 and entry 1 empty, entries 0 and 2
    // switch on at 5 s and 15 s.
    i += 1;
}

void ActiveEnemyAfterTime::Register() {
    TypeRegistry::instance()
        .add<ActiveEnemyAfterTime>("ActiveEnemyAfterTime")
        .field("Activetime", &ActiveEnemyAfterTime::Activetime)
        .field("Enemy", &ActiveEnemyAfterTime::Enemy)
        .state("i", &ActiveEnemyAfterTime::i)
        .handler("Spawn", &ActiveEnemyAfterTime::Spawn);
}

}  // namespace talon
