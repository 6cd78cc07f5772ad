// A scene in code for the NPC AI package: an engine with physics, flat ground whose top is at
// y = 0, and helpers that build creatures and targets. One physics step per frame.
#pragma once

#include "platform/core/EmptySceneSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "platform/packages/NavAgent.h"
#include "platform/packages/NpcAi.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/PlatformLibraries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace talon::test {

class CreatureScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    CreatureScene() {
        static const bool registered = [] {
            registerPlatformLibraries();
            return true;
        }();
        (void)registered;
        engine.setSceneSource(&source);
        engine.loadSceneNow("Test");
        engine.clock().fixedDeltaTime = kFrame;
        physics = std::make_unique<PhysicsSystem>(Settings());
        engine.addSystem(*physics);
        box("Ground", Vec3(0, -0.5f, 0), Vec3(400, 1, 400));
    }
    ~CreatureScene() override {
        engine.unloadAll();
        engine.removeSystem(*physics);
    }

    void frame() { engine.frame(kFrame); }
    void run(float seconds) {
        const int n = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < n; ++i) frame();
    }

    /// A static box (a solid, unless `trigger`).
    SceneObject& box(const std::string& name, Vec3 position, Vec3 size = Vec3(1.0f), bool trigger = false) {
        SceneObject& object = engine.createObject(name);
        object.setPosition(position);
        auto& collider = object.addComponent<BoxCollider>();
        collider.setSize(size);
        collider.setIsTrigger(trigger);
        return object;
    }
    /// The hunted bird: a kinematic box tagged "Player".
    SceneObject& bird(Vec3 position) {
        SceneObject& object = box("Bird", position, Vec3(0.5f));
        object.setTag("Player");
        object.addComponent<Rigidbody>().setIsKinematic(true);
        return object;
    }
    /// A ground creature that stands still until it has a target (no wandering).
    NpcAi& creature(Vec3 position, const std::string& name = "Wolf") {
        SceneObject& object = engine.createObject(name);
        object.setTag("Respawn");
        object.setPosition(position);
        auto& ai = object.addComponent<NpcAi>();
        ai.wanderRadius = 0;
        ai.idleSecondsMin = ai.idleSecondsMax = 1000;
        return ai;
    }
    /// A flying creature held `offset` metres above the ground by its agent.
    NpcAi& flyer(Vec3 position, float offset) {
        NpcAi& ai = creature(position, "Crow");
        auto& agent = ai.object().addComponent<NavAgent>();
        agent.baseOffset = offset;
        return ai;
    }
    static float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

    EmptySceneSource source;
    Engine engine;
    std::unique_ptr<PhysicsSystem> physics;
};

}  // namespace talon::test
