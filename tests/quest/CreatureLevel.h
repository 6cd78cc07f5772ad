// A level run on the creatures fixture content: quests whose starts switch on spawner groups,
// pre-placed creatures far from the bird, a seller, a food object and a prompt on flat ground.
// A fresh data folder per test and one physics step per frame.
#pragma once

#include "LevelFixture.h"

#include "platform/packages/NavAgent.h"
#include "platform/packages/NpcAi.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/BaldEagleCharacterScript.h"

namespace talon::test {

class CreatureLevel : public LevelTest {
protected:
    CreatureLevel() : LevelTest("creatures") {}

    NpcAi& ai(const std::string& path) { return *object(path).getComponent<NpcAi>(); }
    BaldEagleCharacterScript& flight() { return *bird().getComponent<BaldEagleCharacterScript>(); }
    /// Runs frames until `done` holds (at most `seconds`); returns the game time it took.
    template <class F>
    float runUntil(F done, float seconds) {
        const float from = Time::time();
        for (int i = 0; i < static_cast<int>(seconds / kFrame) && !done(); ++i) frame();
        return Time::time() - from;
    }
    /// A static box with a tag, in the running level.
    SceneObject& box(const std::string& name, const std::string& tag, Vec3 position, Vec3 size) {
        SceneObject& o = Engine::current().createObject(name);
        o.setTag(tag);
        o.setPosition(position);
        o.addComponent<BoxCollider>().setSize(size);
        return o;
    }
};

}  // namespace talon::test
