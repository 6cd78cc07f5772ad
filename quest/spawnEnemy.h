#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <vector>

namespace talon {

class QuestManager;

/// A spawner of the level: every `spawnTime` seconds of game time it copies one of its creature
/// templates, at one of its spawn points, under itself, until some spawner of the scene has made
/// its `SpawnLimit`-th creature; from then on every spawner stops (the shared `stopEnemy`).
class spawnEnemy : public Behaviour {
public:
    /// Stop flag shared by every spawner; cleared by each spawner's OnBegin.
    static bool stopEnemy;

    /// Creature templates, one drawn at random each time.
    std::vector<Ref<SceneObject>> enemy;
    /// Seconds of game time before the first spawn and between spawns.
    float spawnTime = 15;
    /// Spawn positions and rotations, one drawn at random each time.
    std::vector<Ref<SceneObject>> spawnPoints;
    /// Spawns after which every spawner stops; 0 or less: never.
    int SpawnLimit = 0;

    /// The scene's quest manager, found when the spawner begins.
    Ref<QuestManager> questManager;
    /// Creatures this spawner made.
    int count = 0;

    void OnBegin() override;
    /// Spawns one creature unless spawning has stopped (the repeating timer calls it).
    void Spawn();

    static void Register();
};

}  // namespace talon
