#pragma once

// The frame bench's baseline: the bench scene's bodies in a Bullet world driven directly, as a
// program without the engine would: the same shapes, filter groups and collision flags, the
// movers placed with setWorldTransform, one step, then the same zone test on the broadphase's
// trigger pairs. No scene objects, no hooks, no pose sync.

#include "platform/physics/PairFilter.h"
#include "platform/physics/ZoneOverlap.h"

#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <memory>
#include <vector>

namespace talon {

class BareBulletWorld {
public:
    BareBulletWorld() {
        world_.setGravity(btVector3(0, -9.81f, 0));
        world_.setForceUpdateAllAabbs(false);
        dispatcher_.setNearCallback(&nearCallback);
    }
    BareBulletWorld(const BareBulletWorld&) = delete;
    BareBulletWorld& operator=(const BareBulletWorld&) = delete;
    ~BareBulletWorld() {
        for (auto& body : bodies_) world_.removeCollisionObject(body.get());
    }

    void addMover(btVector3 home, float phase, float radius) {
        auto& shape = shapes_.emplace_back(std::make_unique<btSphereShape>(radius));
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape.get());
        info.m_startWorldTransform.setOrigin(home);
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
        add(*body, filterBitsFor(Motion::Kinematic, false));
        movers_.push_back({body.get(), home, phase});
        bodies_.push_back(std::move(body));
    }

    void addBox(btVector3 at, btVector3 size, bool isTrigger) {
        auto& shape = shapes_.emplace_back(std::make_unique<btBoxShape>(size * 0.5f));
        // The zone test measures boxes without their margin, on a margin-free twin.
        auto& twin = shapes_.emplace_back(std::make_unique<btBoxShape>(size * 0.5f));
        twin->setMargin(0);
        shape->setUserPointer(twin.get());
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->getWorldTransform().setOrigin(at);
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | (isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        add(*object, filterBitsFor(Motion::Static, isTrigger));
        object->forceActivationState(ISLAND_SLEEPING);
        bodies_.push_back(std::move(object));
    }

    /// One frame at `time`: every mover placed on its circle, one step, the zone test. Returns
    /// the overlapping zone pairs. Kept out of line so that a profile shows it apart.
    [[gnu::noinline]] int frame(float time, float dt) {
        for (const Mover& mover : movers_) {
            const float angle = time + mover.phase;
            mover.body->getWorldTransform().setOrigin(mover.home + 1.5f * btVector3(std::cos(angle), 0, std::sin(angle)));
        }
        world_.stepSimulation(dt, 0, dt);
        int overlaps = 0;
        const btBroadphasePairArray& pairs = world_.getPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            const auto* a = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
            const auto* b = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
            if (a->hasContactResponse() && b->hasContactResponse()) continue;
            if (zoneOverlap(*a, *b)) ++overlaps;
        }
        return overlaps;
    }

private:
    struct Mover {
        btRigidBody* body;
        btVector3 home;
        float phase;
    };

    void add(btCollisionObject& object, FilterBits bits) {
        object.setUserIndex(static_cast<int>(bodies_.size()));
        if (auto* rigid = btRigidBody::upcast(&object))
            world_.addRigidBody(rigid, bits.group, bits.mask);
        else
            world_.addCollisionObject(&object, bits.group, bits.mask);
    }

    // Trigger pairs need no contact points; the zone test looks at them after the step.
    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
        const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (!a->hasContactResponse() || !b->hasContactResponse()) return;
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> bodies_;
    std::vector<Mover> movers_;
};

}  // namespace talon
