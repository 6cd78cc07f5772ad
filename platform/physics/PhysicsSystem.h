#pragma once

#include "platform/core/Context.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Settings.h"
#include "platform/physics/HookDispatch.h"
#include "platform/physics/PhysicsWorld.h"

#include <optional>
#include <vector>

namespace talon {

class Collider;
class Rigidbody;
class SceneObject;

/// The physics of the running game: owns the PhysicsWorld and keeps it in step with the
/// colliders and rigid bodies of the scene. Each fixed step (physicsStep) it pushes the poses of
/// the colliders whose objects moved since the last sync, steps the world, writes the poses of
/// simulated bodies back to their objects, then hands the step's zone and impact events to the
/// behaviours of both objects of each pair. A simulated Rigidbody none of whose own colliders is
/// in the world (all disabled, or none) falls freely: gravity and its velocity move its object,
/// with no contacts, as a dropped thing whose collider is off does. One system is current at a
/// time, from construction to destruction; colliders and rigid bodies active before it was made
/// join it when it is made.
class PhysicsSystem : public EngineSystem {
public:
    /// Reads "/physics/queries_hit_triggers" (whether ray casts hit triggers).
    explicit PhysicsSystem(const Settings& settings);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    /// The running system; throws std::logic_error when there is none.
    static PhysicsSystem& current();
    static PhysicsSystem* currentOrNull();

    PhysicsWorld& world() { return world_; }
    const PhysicsWorld& world() const { return world_; }

    /// One fixed step of `dt` seconds: sync, simulate, write back, dispatch the hooks.
    void physicsStep(float dt) override;
    /// Pushes the poses and layers of colliders whose objects changed since the last sync and
    /// works out again the motion of colliders whose Rigidbody came or went. Cheap for objects
    /// that did not move. Runs at the start of every step; ray casts before it see the poses of
    /// the last step (and of colliders that entered the world since).
    void syncTransforms();
    /// The collider that a body of the world stands for, or nullptr.
    Collider* colliderOf(BodyId body) const;
    /// The collider's body, made now if it has none yet (out of the world while the collider is).
    /// Throws std::logic_error when the body lives in another system's world.
    BodyId bodyFor(Collider& collider);

private:
    friend class Collider;
    friend class Rigidbody;

    // Calls from the components of this folder.
    void refresh(Collider& collider);
    void release(Collider& collider);
    void triggerChanged(Collider& collider);
    void shapeChanged(Collider& collider);
    void rigidbodiesChanged(SceneObject& root);
    void rigidbodyChanged(Rigidbody& rigidbody);
    void rigidbodyWoke(Rigidbody& rigidbody);
    std::optional<Vec3> velocityOf(const Rigidbody& rigidbody) const;
    void applyVelocity(Rigidbody& rigidbody);

    void create(Collider& collider, bool present);
    void reconcile(Collider& collider);
    void regroup(Collider& collider, SceneObject* group);
    void pushPose(Collider& collider);
    void pushLayer(Collider& collider);
    void markDirty(Collider& collider);
    void siblingsDirty(Collider& collider);
    void flushDirty();
    void writeBack();
    /// Moves the simulated rigid bodies that have no collider in the world by gravity.
    void fallFreely(float dt);
    Collider* simulatedCollider(const Rigidbody& rigidbody) const;

    PhysicsWorld world_;
    std::vector<Collider*> colliders_;  ///< Every collider with a body, in no order.
    std::vector<Collider*> byBody_;  ///< By body slot index.
    std::vector<Ref<Collider>> dirty_;
    std::vector<Ref<Rigidbody>> rigidbodies_;  ///< Every Rigidbody that was active, while it lives.
    HookDispatch dispatch_;
    ContextEntry<PhysicsSystem> published_{this};
};

}  // namespace talon
