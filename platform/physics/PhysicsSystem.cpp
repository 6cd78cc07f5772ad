/*
 * Mirrors the scene's colliders and rigid bodies into a PhysicsWorld and carries the results back.
 * Each collider's binding records what was last pushed for it, such as presence, motion, transform
 * stamp, ancestry, scale and layer, and later calls compare the scene with that record. Component
 * changes act at once or put the collider on a dirty list, which the next sync works off before it
 * pushes poses. A step syncs, simulates, writes back, lets bodies without colliders fall, then
 * dispatches hooks, so the hooks run when objects already stand at their new poses. The two
 * collider tables and the bindings must change together, as create and release do.
 */
#include "platform/physics/PhysicsSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace talon {
namespace {

// Gravity keeps the default of PhysicsSettings. The skipped layer comes from Physics, so that the
// world and the default ray mask leave out the same one.
PhysicsSettings worldSettings(const Settings& settings) {
    PhysicsSettings out;
    out.queriesHitTriggers = settings.get<bool>("/physics/queries_hit_triggers");
    out.ignoreRaycastLayer = Physics::IgnoreRaycastLayer;
    return out;
}

// Names the chain of parents, so that a reparenting anywhere above shows.
std::uint64_t ancestryKey(const SceneObject& object) {
    std::uint64_t key = 0;
    // Multiplying after each xor makes the order of the parents count, not just which they are. An
    // object without a parent gets 0.
    for (const SceneObject* p = object.parent(); p; p = p->parent()) key = (key ^ reinterpret_cast<std::uintptr_t>(p)) * 0x100000001b3ull;
    return key;
}

// The collider a Rigidbody simulates among those of its object: the first solid one in the
// world, else the first trigger in it.
const Collider* leadOf(const SceneObject& object) {
    const Collider* trigger = nullptr;
    for (const auto& component : object.components()) {
        const auto* c = dynamic_cast<const Collider*>(component.get());
        if (!c || !c->isActiveAndEnabled()) continue;
        // A solid collider wins even over a trigger listed before it: with trigger A, then solid
        // B, the answer is B, and with B disabled it is A.
        if (!c->isTrigger()) return c;
        if (!trigger) trigger = c;
    }
    return trigger;
}

// The defaults describe a collider with no Rigidbody on its object or above it: static and in no
// group.
struct MotionChoice {
    Motion motion = Motion::Static;
    SceneObject* group = nullptr;  // the object of the Rigidbody that moves the collider
    Rigidbody* rigidbody = nullptr;
};

// A Rigidbody on the collider's own object comes first, then the nearest one up the parents. A
// collider moved by a parent's Rigidbody is kinematic, as it follows its object's transform.
MotionChoice chooseMotion(const Collider& collider) {
    SceneObject& object = collider.object();
    if (auto* own = object.getComponent<Rigidbody>()) {
        // One collider per object at most is simulated. Two dynamic bodies would both write their
        // pose to the same object in writeBack.
        const bool simulated = !own->isKinematic() && leadOf(object) == &collider;
        return {simulated ? Motion::Dynamic : Motion::Kinematic, &object, own};
    }
    for (SceneObject* up = object.parent(); up; up = up->parent())
        if (auto* rigidbody = up->getComponent<Rigidbody>()) return {Motion::Kinematic, up, rigidbody};
    return {};
}

}  // namespace

PhysicsSystem::PhysicsSystem(const Settings& settings) : world_(worldSettings(settings)) {
    if (Engine* engine = Engine::currentOrNull())
        engine->forEachObject([this](SceneObject& object) {
            // A collider whose binding already names a system is left to it. For the others
            // refresh makes a body only if they are active and enabled.
            for (Collider* c : object.getComponents<Collider>())
                if (!c->binding_.system) refresh(*c);
            if (object.activeInHierarchy())
                for (Rigidbody* r : object.getComponents<Rigidbody>()) rigidbodyWoke(*r);
        });
}

PhysicsSystem::~PhysicsSystem() {
    // The world goes with the system: colliders that outlive it are left without a body.
    for (Collider* c : colliders_) c->binding_ = ColliderBinding{};
}

PhysicsSystem& PhysicsSystem::current() { return Context::current().require<PhysicsSystem>("no physics system is running"); }

PhysicsSystem* PhysicsSystem::currentOrNull() { return Context::current().find<PhysicsSystem>(); }

Collider* PhysicsSystem::colliderOf(BodyId body) const {
    // Slots are reused after a body is destroyed, so the table entry counts only if its collider
    // still holds this very id.
    if (body.index >= byBody_.size()) return nullptr;
    Collider* c = byBody_[body.index];
    return c && c->binding_.body == body ? c : nullptr;
}

BodyId PhysicsSystem::bodyFor(Collider& collider) {
    // A body made for an inactive collider starts disabled and stays out of the world until
    // refresh brings it in.
    if (!collider.binding_.system) create(collider, collider.isActiveAndEnabled());
    if (collider.binding_.system != this)
        throw std::logic_error("the collider of \"" + collider.object().path() + "\" has its body in another physics system");
    return collider.binding_.body;
}

// ---- bodies --------------------------------------------------------------------------------

void PhysicsSystem::create(Collider& collider, bool present) {
    SceneObject& object = collider.object();
    // Mass, gravity use and frozen rotation keep their BodyDef defaults when no Rigidbody moves
    // the collider.
    const MotionChoice choice = chooseMotion(collider);
    BodyDef def;
    def.shape = collider.shapeDef();
    def.motion = choice.motion;
    def.isTrigger = collider.isTrigger();
    def.enabled = present;
    def.layer = object.layer();
    def.position = object.position();
    def.rotation = object.rotation();
    def.scale = object.lossyScale();
    if (choice.rigidbody) {
        def.mass = choice.rigidbody->mass();
        def.useGravity = choice.rigidbody->useGravity();
        def.freezeRotation = choice.rigidbody->freezeRotation();
    }
    // The world throws on a definition it cannot use. Nothing is recorded before this call, so the
    // collider then simply stays unbound.
    const BodyId body = world_.create(def);

    ColliderBinding& b = collider.binding_;
    b.system = this;
    b.body = body;
    // The place that push_back fills below. release needs it to take the collider out without a
    // search.
    b.slot = colliders_.size();
    b.present = present;
    b.motion = def.motion;
    // Taken with the pose that was just used, so the next sync does not push the same pose again.
    b.stamp = object.transformStamp();
    b.ancestry = ancestryKey(object);
    b.scale = def.scale;
    b.layer = def.layer;
    colliders_.push_back(&collider);
    // Body slots are handed out by the world and may lie past the end: slot 7 grows the table to 8
    // entries, with null in the gaps.
    if (byBody_.size() <= body.index) byBody_.resize(body.index + 1, nullptr);
    byBody_[body.index] = &collider;
    // Needs the binding filled in, since the pair rules are set through its body.
    regroup(collider, choice.group);
    // Hands over the velocity the Rigidbody gathered while it had no simulated body.
    if (def.motion == Motion::Dynamic && choice.rigidbody) applyVelocity(*choice.rigidbody);
}

void PhysicsSystem::release(Collider& collider) {
    // The collider must be bound to this system: its slot and body are used unchecked.
    ColliderBinding& b = collider.binding_;
    // Only the partners' lists need cleaning. The world forgets the ignored pairs of the slot
    // itself when the body is destroyed.
    for (auto& mate : b.mates)
        if (Collider* other = mate.get())
            std::erase_if(other->binding_.mates, [&](const Ref<Collider>& r) { return r.get() == &collider; });
    world_.destroy(b.body);
    byBody_[b.body.index] = nullptr;
    // The last collider moves into the gap and learns its new slot. When the released one is
    // itself the last, it is written over itself and then popped.
    Collider* last = colliders_.back();
    colliders_[b.slot] = last;
    last->binding_.slot = b.slot;
    colliders_.pop_back();
    // Read before the reset below clears it.
    const bool wasPresent = b.present;
    b = ColliderBinding{};
    // Another collider of a Rigidbody's object may now be the one it simulates.
    if (wasPresent && collider.object().getComponent<Rigidbody>()) siblingsDirty(collider);
}

void PhysicsSystem::refresh(Collider& collider) {
    ColliderBinding& b = collider.binding_;
    const bool want = collider.isActiveAndEnabled();
    // An unbound collider counts as not present, so an inactive one that never had a body ends
    // here too.
    if (want == b.present) return;
    if (!want) {
        // Its zone pairs end here, without an exit.
        world_.setEnabled(b.body, false);
        b.present = false;
    } else if (b.system != this) {
        // create works out motion, group and pose from scratch, so no reconcile is needed.
        create(collider, true);
    } else {
        // Placed while still out of the world, so that coming back is not a sweep.
        pushPose(collider);
        pushLayer(collider);
        world_.setEnabled(b.body, true);
        // Set before reconcile, which returns early for a collider that is out of the world.
        b.present = true;
        reconcile(collider);
    }
    // Coming or going may change which collider of the object is the simulated one.
    if (collider.object().getComponent<Rigidbody>()) siblingsDirty(collider);
}

void PhysicsSystem::triggerChanged(Collider& collider) {
    world_.setTrigger(collider.binding_.body, collider.isTrigger());
    // leadOf prefers solid colliders, so a changed trigger flag can hand the simulated role to
    // another collider of the object. The choice is made again at the next sync.
    if (collider.object().getComponent<Rigidbody>()) {
        markDirty(collider);
        siblingsDirty(collider);
    }
}

void PhysicsSystem::shapeChanged(Collider& collider) { world_.setShape(collider.binding_.body, collider.shapeDef()); }

void PhysicsSystem::reconcile(Collider& collider) {
    ColliderBinding& b = collider.binding_;
    // Cleared even if the collider is out of the world, so that markDirty can queue it again
    // later.
    b.dirty = false;
    // Out of the world its motion does not matter; coming back works it out again.
    if (!b.present) return;
    const MotionChoice choice = chooseMotion(collider);
    b.ancestry = ancestryKey(collider.object());
    // Must be worked out before b.motion is overwritten below.
    const bool becomesSimulated = choice.motion == Motion::Dynamic && b.motion != Motion::Dynamic;
    if (choice.motion != b.motion) {
        world_.setMotion(b.body, choice.motion);
        b.motion = choice.motion;
    }
    // Dynamic is chosen only for a collider whose own object has a Rigidbody, so the pointer is
    // set here.
    if (choice.motion == Motion::Dynamic) {
        world_.setMass(b.body, choice.rigidbody->mass());
        world_.setUseGravity(b.body, choice.rigidbody->useGravity());
        world_.setFreezeRotation(b.body, choice.rigidbody->freezeRotation());
    }
    if (b.group.get() != choice.group) regroup(collider, choice.group);
    if (becomesSimulated) applyVelocity(*choice.rigidbody);
}

// Colliders moved by the same Rigidbody must not collide with each other. Each ignored pair is
// noted in the mates of both sides, so that either one can undo it.
void PhysicsSystem::regroup(Collider& collider, SceneObject* group) {
    ColliderBinding& b = collider.binding_;
    for (auto& mate : b.mates) {
        Collider* other = mate.get();
        if (!other || other->binding_.system != this) continue;
        world_.ignorePair(b.body, other->binding_.body, false);
        std::erase_if(other->binding_.mates, [&](const Ref<Collider>& r) { return r.get() == &collider; });
    }
    b.mates.clear();
    b.group = group;
    if (!group) return;
    for (Collider* other : group->getComponentsInChildren<Collider>(true)) {
        // A collider below a nearer Rigidbody belongs to that one's group and still collides with
        // this one. One without a body yet makes the pair when it is created.
        if (other == &collider || other->binding_.system != this || other->binding_.group.get() != group) continue;
        world_.ignorePair(b.body, other->binding_.body, true);
        b.mates.emplace_back(other);
        other->binding_.mates.emplace_back(&collider);
    }
}

void PhysicsSystem::pushLayer(Collider& collider) {
    ColliderBinding& b = collider.binding_;
    const int layer = collider.object().layer();
    if (layer == b.layer) return;
    world_.setLayer(b.body, layer);
    b.layer = layer;
}

void PhysicsSystem::pushPose(Collider& collider) {
    ColliderBinding& b = collider.binding_;
    const SceneObject& object = collider.object();
    world_.setPose(b.body, object.position(), object.rotation());
    const Vec3 scale = object.lossyScale();
    // Compared first because a new scale makes the world rebuild the body.
    if (scale != b.scale) {
        world_.setScale(b.body, scale);
        b.scale = scale;
    }
    b.stamp = object.transformStamp();
}

void PhysicsSystem::markDirty(Collider& collider) {
    ColliderBinding& b = collider.binding_;
    // The flag keeps a collider from being queued twice before its next reconcile.
    if (b.system != this || b.dirty) return;
    b.dirty = true;
    dirty_.emplace_back(&collider);
}

void PhysicsSystem::siblingsDirty(Collider& collider) {
    for (Collider* other : collider.object().getComponents<Collider>())
        if (other != &collider) markDirty(*other);
}

void PhysicsSystem::flushDirty() {
    if (dirty_.empty()) return;
    // The list is taken out first, so an entry added during the pass would wait for the next flush
    // rather than grow the vector being walked.
    auto pending = std::move(dirty_);
    dirty_.clear();
    // A collider may have died or lost its body since it was queued.
    for (auto& ref : pending)
        if (Collider* c = ref.get(); c && c->binding_.system == this) reconcile(*c);
}

// ---- rigid bodies --------------------------------------------------------------------------

void PhysicsSystem::rigidbodiesChanged(SceneObject& root) {
    // Deferred: a Rigidbody that goes with its object must not rebuild the bodies going with it.
    for (Collider* c : root.getComponentsInChildren<Collider>(true)) markDirty(*c);
}

// Colliders on child objects are left out: they are kinematic whatever the settings of this
// Rigidbody are.
void PhysicsSystem::rigidbodyChanged(Rigidbody& rigidbody) {
    for (Collider* c : rigidbody.object().getComponents<Collider>())
        if (c->binding_.system == this) reconcile(*c);
}

void PhysicsSystem::rigidbodyWoke(Rigidbody& rigidbody) {
    // A second entry would make fallFreely move the object twice in a step.
    if (std::none_of(rigidbodies_.begin(), rigidbodies_.end(), [&](const Ref<Rigidbody>& r) { return r.get() == &rigidbody; }))
        rigidbodies_.emplace_back(&rigidbody);
}

void PhysicsSystem::fallFreely(float dt) {
    const Vec3 gravity = world_.settings().gravity;
    // One liveness check per body: the dead are dropped in the same pass.
    std::erase_if(rigidbodies_, [&](const Ref<Rigidbody>& ref) {
        Rigidbody* rigidbody = ref.get();
        if (!rigidbody) return true;
        if (rigidbody->isKinematic() || !rigidbody->object().activeInHierarchy() || simulatedCollider(*rigidbody)) return false;
        // The velocity changes first and then moves the object. From rest with dt 0.02 and gravity
        // -9.81, it becomes -0.1962 m/s and the object drops 0.003924 m.
        if (rigidbody->useGravity()) rigidbody->pendingVelocity_ += gravity * dt;
        // Leaves the transform of a resting object untouched.
        if (rigidbody->pendingVelocity_ == Vec3(0.0f)) return false;
        SceneObject& object = rigidbody->object();
        object.setPosition(object.position() + rigidbody->pendingVelocity_ * dt);
        return false;
    });
}

// The dynamic collider is the best answer. Failing that, the first kinematic one in the world
// stands for the Rigidbody, and null means that none is there.
Collider* PhysicsSystem::simulatedCollider(const Rigidbody& rigidbody) const {
    Collider* moving = nullptr;
    for (Collider* c : rigidbody.object().getComponents<Collider>()) {
        const ColliderBinding& b = c->binding_;
        if (b.system != this || !b.present) continue;
        if (b.motion == Motion::Dynamic) return c;
        if (!moving && b.motion == Motion::Kinematic) moving = c;
    }
    return moving;
}

std::optional<Vec3> PhysicsSystem::velocityOf(const Rigidbody& rigidbody) const {
    const Collider* c = simulatedCollider(rigidbody);
    if (!c) return std::nullopt;
    return world_.linearVelocity(c->binding_.body);
}

void PhysicsSystem::applyVelocity(Rigidbody& rigidbody) {
    const Collider* c = simulatedCollider(rigidbody);
    // Without a dynamic body the velocity stays pending, for fallFreely or for a body that becomes
    // simulated later.
    if (!c || c->binding_.motion != Motion::Dynamic) return;
    world_.setLinearVelocity(c->binding_.body, rigidbody.pendingVelocity_);
    rigidbody.pendingVelocity_ = Vec3(0.0f);
}

// ---- the step ------------------------------------------------------------------------------

void PhysicsSystem::syncTransforms() {
    // Motions and groups are settled first, so that poses go to bodies that are already of the
    // right kind.
    flushDirty();
    for (Collider* c : colliders_) {
        ColliderBinding& b = c->binding_;
        if (!b.present) continue;
        // Compared ahead of the stamp check, so that a change of layer alone still gets through.
        pushLayer(*c);
        const SceneObject& object = c->object();
        if (object.transformStamp() == b.stamp) continue;
        // A new parent may bring or take away the Rigidbody that moves the collider.
        if (ancestryKey(object) != b.ancestry) reconcile(*c);
        pushPose(*c);
    }
}

void PhysicsSystem::writeBack() {
    for (const BodyPose& pose : world_.dynamicPoses()) {
        Collider* c = colliderOf(pose.body);
        if (!c) continue;
        SceneObject& object = c->object();
        object.setPositionAndRotation(pose.position, pose.rotation);
        // The object now stands where the body is: nothing to push back next sync.
        c->binding_.stamp = object.transformStamp();
    }
}

void PhysicsSystem::physicsStep(float dt) {
    syncTransforms();
    world_.step(dt);
    writeBack();
    fallFreely(dt);
    // The event lists belong to the world and last until its next step clears them. Zone hooks run
    // before impact hooks.
    dispatch_.zones(*this, world_.zoneEvents());
    dispatch_.impacts(*this, world_.impactEvents());
}

}  // namespace talon
