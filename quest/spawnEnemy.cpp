/*
 * Spawns creatures on a repeating timer. OnBegin checks the settings and starts the timer, and
 * each tick of Spawn copies a random template to a random spawn point. The static stopEnemy links
 * the spawners: the first to reach its limit silences the rest.
 */
#include "quest/spawnEnemy.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/RunReset.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/CapsuleCollider.h"
#include "quest/QuestManager.h"
#include "contracts/QuestRules.h"

#include <algorithm>

namespace talon {

bool spawnEnemy::stopEnemy = false;

namespace {

// stopEnemy is static and outlives any one scene, so a reset function is registered to clear it.
RunReset resetStop([] { spawnEnemy::stopEnemy = false; });

}  // namespace

void spawnEnemy::OnBegin() {
    questManager = Engine::current().findObjectOfType<QuestManager>();
    stopEnemy = false;
    const std::string where = "spawnEnemy \"" + object().path() + "\": ";
    // Empty lists do not end OnBegin: the timer still starts, and Spawn returns at its own check.
    if (enemy.empty() || spawnPoints.empty()) Log::error(where + "needs at least one template in enemy and one spawn point in spawnPoints; it spawns nothing");
    if (spawnTime <= 0) {
        Log::error(where + "spawnTime must be above 0 seconds, got " + std::to_string(spawnTime) + "; it spawns nothing");
        return;
    }
    StartTimer(spawnTime, spawnTime, [this] { Spawn(); });
}

void spawnEnemy::Spawn() {
    // Both draws come before the stop check, so a stopped spawner still makes the same two Random
    // calls per tick.
    const int point = Random::range(0, static_cast<int>(spawnPoints.size()));
    const int which = Random::range(0, static_cast<int>(enemy.size()));
    if (stopEnemy) return;
    if (spawnPoints.empty() || enemy.empty()) return;
    const SceneObject* at = spawnPoints[static_cast<std::size_t>(point)].get();
    const SceneObject* source = enemy[static_cast<std::size_t>(which)].get();
    if (!at || !source) return;
    SceneObject& creature = Engine::current().instantiate(*source, at->position(), at->rotation(), &object());
    count += 1;
    if (const QuestManager* qm = questManager.get();
        qm && QuestRules::insectsCollide(qm->currentQuest) &&
        creature.compareTag("insect"))
        if (auto* capsule = creature.getComponentInChildren<CapsuleCollider>()) capsule->setEnabled(true);
    // count has just been raised from 0 or more, so a limit of 0 or less never matches; with
    // SpawnLimit 3 the third creature sets the flag.
    if (count == SpawnLimit) stopEnemy = true;
}

void spawnEnemy::Register() {
    TypeRegistry::instance()
        .add<spawnEnemy>("spawnEnemy")
        .field("enemy", &spawnEnemy::enemy)
        .field("spawnTime", &spawnEnemy::spawnTime)
        .field("spawnPoints", &spawnEnemy::spawnPoints)
        .field("SpawnLimit", &spawnEnemy::SpawnLimit)
        .state("questManager", &spawnEnemy::questManager)
        .state("count", &spawnEnemy::count)
        .staticField("stopEnemy", &spawnEnemy::stopEnemy)
        .handler("Spawn", &spawnEnemy::Spawn);
}

}  // namespace talon
