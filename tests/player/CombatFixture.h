// The fixture's combat scene: a flying bird, a wolf and a hare with target markers, a deer
// without one, a rock ahead of the bird, a ground tagged "Terrain", and a quest manager whose
// every quest asks for one kill.
#pragma once

#include "PlayerFixture.h"

#include "platform/packages/NpcAi.h"
#include "player/BaldEagleCharacterScript.h"
#include "player/PlayerAttack.h"
#include "quest/QuestManager.h"

namespace talon::test {

class CombatTest : public PlayerTest {
protected:
    /// Loads the combat scene and confirms the quest's briefing; the flight controller is held
    /// off so that the bird stays where it is put.
    void arena(bool holdFlight = true) {
        Prefs::setInt("Tutorial", 1);
        start("Combat");
        QuestManager::ins->StartGame();
        if (holdFlight) flight().setEnabled(false);
    }
    BaldEagleCharacterScript& flight() { return component<BaldEagleCharacterScript>("Bird"); }
    PlayerAttack& attack() { return component<PlayerAttack>("Bird"); }
    NpcAi& creature(const std::string& name) { return component<NpcAi>("Creatures/" + name); }
    SceneObject& bird() { return object("Bird"); }
    /// Puts the bird at a world position facing +Z; physics sees it at the next step.
    void placeBird(Vec3 at) {
        bird().setPositionAndRotation(at, identityRotation());
        frame();
    }
    /// Objects named `name` at the roots of the scene and under the bird.
    int copies(const std::string& name) {
        int n = 0;
        Engine::current().forEachObject([&](SceneObject& o) {
            if (o.name() == name && o.activeInHierarchy()) ++n;
        });
        return n;
    }
};

}  // namespace talon::test
