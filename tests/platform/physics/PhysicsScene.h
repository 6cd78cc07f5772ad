#pragma once

#include "platform/core/EmptySceneSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsLibrary.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace talon::test {

/// Writes every zone and impact hook it gets as "hook Other" (the other object's name).
struct HookLog : Behaviour {
    std::vector<std::string> lines;
    void OnZoneEnter(Collider& other) override { lines.push_back("enter " + other.object().name()); }
    void OnZoneStay(Collider& other) override { lines.push_back("stay " + other.object().name()); }
    void OnZoneExit(Collider& other) override { lines.push_back("exit " + other.object().name()); }
    void OnImpact(Collision& collision) override { lines.push_back("impact " + collision.gameObject().name()); }
};

/// An engine with a loaded empty scene and a running physics system, one physics step of
/// kStepSeconds per frame.
class PhysicsScene : public ::testing::Test {
protected:
    static constexpr float kStepSeconds = 0.02f;

    PhysicsScene() {
        registerPhysicsLibrary();
        engine.setSceneSource(&source);
        engine.loadSceneNow("Test");
        engine.clock().fixedDeltaTime = kStepSeconds;
        restartPhysics(Settings());
    }

    /// Replaces the physics system; the colliders of the scene join the new one.
    void restartPhysics(const Settings& settings) {
        if (physics) engine.removeSystem(*physics);
        physics.reset();
        physics = std::make_unique<PhysicsSystem>(settings);
        engine.addSystem(*physics);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(kStepSeconds);
    }

    SceneObject& boxAt(const std::string& name, Vec3 position, Vec3 size = Vec3(1.0f), bool trigger = false, int layer = 0) {
        SceneObject& object = engine.createObject(name);
        object.setPosition(position);
        object.setLayer(layer);
        auto& box = object.addComponent<BoxCollider>();
        box.setSize(size);
        box.setIsTrigger(trigger);
        return object;
    }

    /// A kinematic mover: a box with a kinematic Rigidbody.
    SceneObject& moverAt(const std::string& name, Vec3 position, Vec3 size = Vec3(0.5f)) {
        SceneObject& object = boxAt(name, position, size);
        object.addComponent<Rigidbody>().setIsKinematic(true);
        return object;
    }

    EmptySceneSource source;
    Engine engine;
    std::unique_ptr<PhysicsSystem> physics;
};

}  // namespace talon::test
