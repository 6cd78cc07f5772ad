/*
 * Runs a Bullet dynamics world behind handles made of a slot index and a generation. Setters check
 * the handle and the input, record the change in the slot's definition, then adjust the Bullet
 * object in place or rebuild it from that definition. A step refreshes the bounds of bodies moved
 * by setPose, advances Bullet once, and gathers zone events, impact events and poses, which stay
 * readable until the next step. Two trackers remember which pairs overlapped or touched, so a body
 * that leaves the world must also be dropped from them. Ray casts walk the same broadphase and
 * refresh stale bounds first.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/BulletConvert.h"
#include "platform/physics/BulletShape.h"
#include "platform/physics/PairFilter.h"
#include "platform/physics/PairKey.h"
#include "platform/physics/PairTracker.h"
#include "platform/physics/PhysicsText.h"
#include "platform/physics/RayCollector.h"
#include "platform/physics/ZoneOverlap.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace talon {

namespace {

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The squared length must exceed 1e-12, a length of about 1e-6: a shorter quaternion gives no
// dependable direction when normalised.
bool usableRotation(glm::quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w) && glm::dot(q, q) > 1e-12f;
}

// Like the other problem functions, returns an empty string for valid input. The callers put the
// field or method name in front of the message.
std::string layerProblem(int layer) {
    if (layer < 0 || layer > 31) return "layer must be 0..31, got " + std::to_string(layer);
    return {};
}

// Zero is refused because Bullet takes a mass of zero to mean a body that forces cannot move.
std::string massProblem(float mass) {
    if (!std::isfinite(mass) || mass <= 0.0f) return "mass must be finite and > 0, got " + text(mass);
    return {};
}

// An enum made by a cast can hold a value outside its names, which build would otherwise take for
// a kinematic body.
std::string motionProblem(Motion motion) {
    if (motion != Motion::Static && motion != Motion::Kinematic && motion != Motion::Dynamic)
        return "motion must be Static, Kinematic or Dynamic, got " + std::to_string(static_cast<int>(motion));
    return {};
}

// Reports the first problem found, so create can refuse a definition before it touches any slot.
std::string defProblem(const BodyDef& def) {
    if (auto p = BulletShape::problem(def.shape); !p.empty()) return "BodyDef.shape: " + p;
    if (auto p = motionProblem(def.motion); !p.empty()) return "BodyDef." + p;
    if (auto p = layerProblem(def.layer); !p.empty()) return "BodyDef." + p;
    if (auto p = massProblem(def.mass); !p.empty()) return "BodyDef." + p;
    if (!finite(def.position)) return "BodyDef.position must be finite, got " + text(def.position);
    if (!usableRotation(def.rotation)) return "BodyDef.rotation must be a finite, non-zero quaternion";
    if (!finite(def.scale)) return "BodyDef.scale must be finite, got " + text(def.scale);
    return {};
}

[[noreturn]] void refuse(const char* where, const std::string& problem) {
    throw std::invalid_argument(std::string("PhysicsWorld::") + where + ": " + problem);
}

// Distance along the unit ray at which it leaves the box, or a negative value if it misses it.
float exitDistance(const btVector3& origin, const btVector3& unit, const btVector3& lo, const btVector3& hi) {
    // Starting at 0 restricts the line to the ray's forward part: a box wholly behind the origin
    // ends with far below near and counts as a miss.
    float near = 0.0f;
    float far = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of planes never crosses them, and dividing would blow up. It
        // stays in play only if its origin lies between them.
        if (std::abs(unit[axis]) < 1e-12f) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return -1.0f;
            continue;
        }
        const float t1 = (lo[axis] - origin[axis]) / unit[axis];
        const float t2 = (hi[axis] - origin[axis]) / unit[axis];
        // The entry is the last plane pair entered and the exit the first one left. For origin x =
        // -5, direction +x and a box from -1 to 1, t1 is 4 and t2 is 6, so the result is 6. From x
        // = 0 it is 1.
        near = std::max(near, std::min(t1, t2));
        far = std::min(far, std::max(t1, t2));
    }
    return near <= far ? far : -1.0f;
}

// One place for a body, reused after the body is destroyed. The Bullet object points at the shape
// without owning it. With the shape declared first, the object is destroyed before it.
struct Slot {
    BodyDef def;  // pose fields hold the creation pose only; the live pose is the object's
    // Starts at 1 and goes up at each destroy, so an old handle no longer matches once the slot is
    // reused.
    std::uint32_t generation = 1;
    bool alive = false;
    BulletShape shape;
    std::unique_ptr<btCollisionObject> object;
    // Does not own: it points into `object` and must be replaced together with it. Null for static
    // bodies, which are plain collision objects.
    btRigidBody* rigid = nullptr;  // the object, when it has a rigid body
    bool inWorld = false;
    // While set, the slot's index is in staleBounds, which keeps the index from being listed
    // twice.
    bool boundsStale = false;  // moved since its broadphase bounds were last refreshed
    // The solver changes velocities during the step, while impact events report those from before
    // the contact.
    btVector3 linearBefore{0, 0, 0};  // velocities at the start of the last step
    btVector3 angularBefore{0, 0, 0};
};

}  // namespace

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsSettings s);
    ~Impl();

    Slot& live(BodyId id, const char* where);
    const Slot& live(BodyId id, const char* where) const;
    BodyId idOf(std::uint32_t index) const { return {index, slots[index].generation}; }
    // build stores the slot index as the object's user index, which leads from Bullet's callbacks
    // back to the slot.
    static std::uint32_t indexOf(const btCollisionObject* object) { return static_cast<std::uint32_t>(object->getUserIndex()); }

    void build(std::uint32_t index, const btTransform& transform, const btVector3& linear, const btVector3& angular);
    void rebuild(std::uint32_t index);
    void addToWorld(Slot& slot);
    void removeFromWorld(Slot& slot);
    void applyGravity(Slot& slot);
    void dropPairs(std::uint32_t index);
    void refreshBounds(bool beforeStep);

    void collectZoneEvents();
    void collectImpactEvents();
    void collectPoses();
    struct Contact {
        // The unordered key, so that the order in which Bullet names the two bodies does not
        // matter.
        std::uint64_t key;
        const btPersistentManifold* manifold;
        const btManifoldPoint* deepest;
    };
    ImpactEvent impactOf(const Contact& contact) const;
    std::optional<RayCollector> cast(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
                                     std::optional<bool> hitTriggers, bool closestOnly, const RayCollector::Accept* accept,
                                     const char* where);
    RayHit hitOf(const RayCollector::Hit& hit) const;

    // Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms, about 4 MB
    // written through when the world is made: most of a level start's page faults. A level keeps
    // a few hundred pairs; past the pools Bullet allocates from the heap.
    static btDefaultCollisionConstructionInfo poolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 512;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
        return info;
    }
    static void beforeTick(btDynamicsWorld* world, btScalar dt);
    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

    PhysicsSettings settings;
    btDefaultCollisionConfiguration configuration{poolSizes()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    PairFilter filter;
    // Declared after the dispatcher, broadphase, solver, configuration and filter it points to, so
    // that it is built after them and destroyed before them.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> staleBounds;  // slots moved by setPose, in the order they moved
    // Keys are (trigger, other), or lower index first for two triggers.
    PairTracker zones;
    // Keys are unordered pairs of solid bodies.
    PairTracker touches;
    // Goes up with each real change to the ignored pairs, so comparing two readings shows whether
    // the set changed in between.
    std::uint64_t ignoredPairChanges = 0;

    std::vector<ZoneEvent> zoneEvents;
    std::vector<ImpactEvent> impactEvents;
    std::vector<BodyPose> poses;

    // Scratch of the step, kept to spare allocations.
    std::vector<Contact> contacts;
    // Shared by both event collectors, one after the other; each clears it before use.
    std::vector<std::uint64_t> current;
    std::vector<std::uint64_t> begun;
    std::vector<std::uint64_t> ended;
};

PhysicsWorld::Impl::Impl(PhysicsSettings s) : settings(s) {
    world.setGravity(toBt(settings.gravity));
    // Only active bodies and the bodies moved through the API get their bounds refreshed.
    world.setForceUpdateAllAabbs(false);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // The last argument asks for the callback before the tick rather than after it.
    world.setInternalTickCallback(&Impl::beforeTick, this, true);
    dispatcher.setNearCallback(&Impl::nearCallback);
}

PhysicsWorld::Impl::~Impl() {
    // The slots are declared after the world and so destroyed before it: their objects must leave
    // it while they still exist.
    for (Slot& slot : slots) removeFromWorld(slot);
}

// The check lives in the const overload. Casting the result back is allowed because this object is
// not const.
Slot& PhysicsWorld::Impl::live(BodyId id, const char* where) { return const_cast<Slot&>(std::as_const(*this).live(id, where)); }

const Slot& PhysicsWorld::Impl::live(BodyId id, const char* where) const {
    // The generation catches a handle whose slot has a new owner: after body 3:1 is destroyed, the
    // next body in slot 3 is 3:2, and 3:1 is refused.
    if (id.isNull() || id.index >= slots.size() || !slots[id.index].alive || slots[id.index].generation != id.generation)
        refuse(where, text(id) + " is not a live body (never created, or destroyed)");
    return slots[id.index];
}

// Makes the Bullet object for the slot's definition and puts it in place of the old one. The new
// shape and object are complete before the slot is touched, so a failed allocation leaves the old
// body as it was. The arguments may refer into the old object, so they must be read before it is
// replaced.
void PhysicsWorld::Impl::build(std::uint32_t index, const btTransform& transform, const btVector3& linear, const btVector3& angular) {
    Slot& slot = slots[index];
    BulletShape shape(slot.def.shape, slot.def.scale);
    std::unique_ptr<btCollisionObject> object;
    btRigidBody* rigid = nullptr;
    int flags = 0;
    if (slot.def.motion == Motion::Static) {
        object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(transform);
        flags = btCollisionObject::CF_STATIC_OBJECT;
    } else {
        const bool dynamic = slot.def.motion == Motion::Dynamic;
        // Bullet expects zero mass and zero inertia for a body that is not simulated.
        const btScalar mass = dynamic ? slot.def.mass : 0;
        btVector3 inertia(0, 0, 0);
        if (dynamic) shape.get()->calculateLocalInertia(mass, inertia);
        // No motion state is given, so the body's own world transform is the one source of its
        // pose.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform = transform;
        auto body = std::make_unique<btRigidBody>(info);
        if (dynamic) {
            body->setLinearVelocity(linear);
            body->setAngularVelocity(slot.def.freezeRotation ? btVector3(0, 0, 0) : angular);
            if (slot.def.freezeRotation) body->setAngularFactor(0);
        } else {
            flags = btCollisionObject::CF_KINEMATIC_OBJECT;
            // Bullet derives a kinematic body's velocity and refreshes its bounds only while awake.
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        rigid = body.get();
        object = std::move(body);
    }
    // This flag is what marks a trigger later: nearCallback and collectZoneEvents ask for the
    // contact response instead of looking up the slot.
    if (slot.def.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->setUserIndex(static_cast<int>(index));
    object->setUserIndex2(slot.def.layer);

    // The old object must be out of the world before the assignment below frees it, and it goes
    // before the old shape it points to.
    removeFromWorld(slot);
    slot.object = std::move(object);
    slot.shape = std::move(shape);
    slot.rigid = rigid;
    applyGravity(slot);
    // A disabled body is built in full but stays outside, so that setEnabled only has to add it.
    if (slot.def.enabled) addToWorld(slot);
}

// Replaces the Bullet object but keeps pose and velocity. The trackers are left alone, so a zone
// pair with the same key that still overlaps after the next step goes on as Stay instead of
// entering again.
void PhysicsWorld::Impl::rebuild(std::uint32_t index) {
    const Slot& slot = slots[index];
    const btVector3 zero(0, 0, 0);
    build(index, slot.object->getWorldTransform(), slot.rigid ? slot.rigid->getLinearVelocity() : zero,
          slot.rigid ? slot.rigid->getAngularVelocity() : zero);
}

void PhysicsWorld::Impl::addToWorld(Slot& slot) {
    // The bits are handed over only when a body is added, so a change of motion or trigger flag
    // needs the body added anew.
    const FilterBits bits = filterBitsFor(slot.def.motion, slot.def.isTrigger);
    if (slot.rigid) {
        world.addRigidBody(slot.rigid, bits.group, bits.mask);
        // Adding a rigid body can set its gravity from the world, so the slot's own choice is
        // applied again.
        applyGravity(slot);
    } else {
        world.addCollisionObject(slot.object.get(), bits.group, bits.mask);
        // Asleep, a static body's bounds are left alone each step; setPose refreshes them.
        slot.object->forceActivationState(ISLAND_SLEEPING);
    }
    slot.inWorld = true;
}

void PhysicsWorld::Impl::removeFromWorld(Slot& slot) {
    // Makes the call harmless for a body that is already out, such as a disabled one being
    // destroyed or rebuilt.
    if (!slot.inWorld) return;
    world.removeCollisionObject(slot.object.get());
    slot.inWorld = false;
}

void PhysicsWorld::Impl::applyGravity(Slot& slot) {
    if (!slot.rigid || slot.def.motion != Motion::Dynamic) return;
    int flags = slot.rigid->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    // The flag keeps Bullet from giving the body the world's gravity again, and the call below
    // sets what acts on it now. Both are needed.
    if (!slot.def.useGravity) flags |= BT_DISABLE_WORLD_GRAVITY;
    slot.rigid->setFlags(flags);
    slot.rigid->setGravity(slot.def.useGravity ? world.getGravity() : btVector3(0, 0, 0));
}

// Forgets the body's zones and touches without an Exit. If it comes back and overlaps again, the
// pair counts as new.
void PhysicsWorld::Impl::dropPairs(std::uint32_t index) {
    zones.dropBody(index);
    touches.dropBody(index);
}

void PhysicsWorld::Impl::refreshBounds(bool beforeStep) {
    for (std::uint32_t index : staleBounds) {
        Slot& slot = slots[index];
        if (!slot.boundsStale) continue;
        // Cleared before the checks below, so that a slot skipped here is listed again by its next
        // setPose.
        slot.boundsStale = false;
        // A body outside the world has no bounds to refresh: they are worked out when it is added.
        if (!slot.alive || !slot.inWorld) continue;
        // The step refreshes every awake rigid body's bounds itself: once is enough.
        if (beforeStep && slot.rigid && slot.object->isActive()) continue;
        world.updateSingleAabb(slot.object.get());
    }
    staleBounds.clear();
}

void PhysicsWorld::Impl::beforeTick(btDynamicsWorld* dynamicsWorld, btScalar) {
    // The world's user info is the pointer given to setInternalTickCallback in the constructor.
    auto* self = static_cast<Impl*>(dynamicsWorld->getWorldUserInfo());
    const auto& bodies = self->world.getNonStaticRigidBodies();
    for (int i = 0; i < bodies.size(); ++i) {
        const btRigidBody* body = bodies[i];
        Slot& slot = self->slots[indexOf(body)];
        slot.linearBefore = body->getLinearVelocity();
        slot.angularBefore = body->getAngularVelocity();
    }
}

// Bullet calls this for each broadphase pair. Returning before the default callback makes no
// contact manifold, which also keeps triggers out of collectImpactEvents.
void PhysicsWorld::Impl::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Trigger pairs need no contact points: collectZoneEvents tests them after the step.
    if (!a->hasContactResponse() || !b->hasContactResponse()) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

void PhysicsWorld::Impl::collectZoneEvents() {
    // Every pair with a trigger passed the broadphase filter, so at least one of the two has a
    // rigid body. Tested after the step, the zones match the poses the step leaves behind.
    current.clear();
    const btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const auto* first = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        const auto* second = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        const bool firstTrigger = !first->hasContactResponse();
        const bool secondTrigger = !second->hasContactResponse();
        if (!firstTrigger && !secondTrigger) continue;
        // A broadphase pair says only that the bounding boxes overlap; this tests the shapes
        // themselves.
        if (!zoneOverlap(*first, *second)) continue;
        const std::uint32_t a = indexOf(first);
        const std::uint32_t b = indexOf(second);
        // The key must not depend on the order of Bullet's proxies, or a lasting overlap would
        // look like an exit and a new entry. Trigger 7 with solid 3 gives (7, 3), while triggers 7
        // and 3 give (3, 7).
        current.push_back(firstTrigger && secondTrigger ? unorderedPairKey(a, b) : firstTrigger ? pairKey(a, b) : pairKey(b, a));
    }
    // advance requires sorted keys, and the binary search below relies on `begun` being sorted
    // too.
    std::sort(current.begin(), current.end());
    zones.advance(current, begun, ended);
    // Exits go out first. The handles use the slots' present generations, which is right because a
    // destroyed body's pairs were already dropped from the tracker.
    for (std::uint64_t key : ended) zoneEvents.push_back({ZonePhase::Exit, idOf(pairFirst(key)), idOf(pairSecond(key))});
    for (std::uint64_t key : zones.pairs()) {
        const ZoneEvent stay{ZonePhase::Stay, idOf(pairFirst(key)), idOf(pairSecond(key))};
        // A pair that has just begun reports Enter and then Stay in the same step.
        if (std::binary_search(begun.begin(), begun.end(), key)) zoneEvents.push_back({ZonePhase::Enter, stay.trigger, stay.other});
        zoneEvents.push_back(stay);
    }
}

void PhysicsWorld::Impl::collectImpactEvents() {
    contacts.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        // A manifold can exist while the shapes do not touch, and then has no points.
        if (manifold->getNumContacts() == 0) continue;
        // The distance is negative where the shapes overlap, so the smallest one is the deepest.
        const btManifoldPoint* deepest = &manifold->getContactPoint(0);
        for (int p = 1; p < manifold->getNumContacts(); ++p)
            if (manifold->getContactPoint(p).getDistance() < deepest->getDistance()) deepest = &manifold->getContactPoint(p);
        contacts.push_back({unorderedPairKey(indexOf(manifold->getBody0()), indexOf(manifold->getBody1())), manifold, deepest});
    }
    // A compound pair may have several manifolds: keep the deepest point of each pair.
    std::sort(contacts.begin(), contacts.end(), [](const Contact& x, const Contact& y) {
        // Ordering by depth within a key puts the deepest contact first, and that is the one
        // std::unique keeps. With distances of 0.01 and -0.02 for one pair, -0.02 stays.
        return x.key != y.key ? x.key < y.key : x.deepest->getDistance() < y.deepest->getDistance();
    });
    contacts.erase(std::unique(contacts.begin(), contacts.end(), [](const Contact& x, const Contact& y) { return x.key == y.key; }),
                   contacts.end());
    current.clear();
    for (const Contact& contact : contacts) {
        // A touch begins at a true overlap and lasts while the pair keeps contact points, so that
        // a resting body does not start touching again each step.
        const bool known = touches.contains(contact.key);
        // A new pair at distance 0.01 is only close and is passed over. A pair already touching
        // stays in the set at 0.01.
        if (!known && contact.deepest->getDistance() > 0) continue;
        // contacts is sorted with one entry per key, so `current` meets advance's rule without
        // another sort.
        current.push_back(contact.key);
        if (!known) impactEvents.push_back(impactOf(contact));
    }
    // Comes after the loop, which asks about the previous step's pairs. `begun` and `ended` are
    // not read here, since new touches were reported above.
    touches.advance(current, begun, ended);
}

ImpactEvent PhysicsWorld::Impl::impactOf(const Contact& contact) const {
    const btCollisionObject* first = contact.manifold->getBody0();
    const btCollisionObject* second = contact.manifold->getBody1();
    const btManifoldPoint& point = *contact.deepest;
    // Bullet's normal points from body 1 toward body 0; events want it from b toward a.
    btVector3 normal = point.m_normalWorldOnB;
    // The event's first body is the one with the lower index. Swapping the bodies reverses the
    // direction between them, so the normal must turn as well.
    if (indexOf(first) != pairFirst(contact.key)) {
        std::swap(first, second);
        normal = -normal;
    }
    // Halfway between the two surfaces, which lie slightly apart or inside each other.
    const btVector3 at = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * btScalar(0.5);
    auto velocityAt = [&](const btCollisionObject* object) {
        const Slot& slot = slots[indexOf(object)];
        // Static bodies have no rigid body and do not move.
        if (!slot.rigid) return btVector3(0, 0, 0);
        // The point's speed is the body's own plus that of its spin. Moving at (0, -5, 0) and
        // turning at (0, 0, 2), a point at (1, 0, 0) from the centre gains (0, 2, 0) and moves at
        // (0, -3, 0).
        return slot.linearBefore + slot.angularBefore.cross(at - slot.rigid->getCenterOfMassPosition());
    };
    const btVector3 relative = velocityAt(first) - velocityAt(second);
    return {idOf(indexOf(first)), idOf(indexOf(second)), toGlm(at), toGlm(normal), toGlm(relative), relative.length()};
}

void PhysicsWorld::Impl::collectPoses() {
    const auto& bodies = world.getNonStaticRigidBodies();
    for (int i = 0; i < bodies.size(); ++i) {
        const btRigidBody* body = bodies[i];
        // Kinematic bodies are placed by the caller and sleeping ones stay put, so neither has a
        // new pose to report.
        if (body->isKinematicObject() || !body->isActive()) continue;
        const std::uint32_t index = indexOf(body);
        const btTransform& transform = body->getWorldTransform();
        poses.push_back({idOf(index), toGlm(transform.getOrigin()), toGlm(transform.getRotation()), slots[index].def.userData});
    }
}

std::optional<RayCollector> PhysicsWorld::Impl::cast(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
                                                     std::optional<bool> hitTriggers, bool closestOnly, const RayCollector::Accept* accept,
                                                     const char* where) {
    if (!finite(origin)) refuse(where, "origin must be finite, got " + text(origin));
    if (!finite(direction)) refuse(where, "direction must be finite, got " + text(direction));
    // Infinity is allowed, since the ray is cut to the world's bounds below.
    if (std::isnan(maxDistance)) refuse(where, "maxDistance must be a number, got NaN");
    const float length = glm::length(direction);
    // A ray with no direction or no length hits nothing; it is not an error.
    if (length <= 0.0f || maxDistance <= 0.0f) return std::nullopt;
    refreshBounds(false);  // a ray sees the bodies where setPose put them

    // The tree walk needs a finite ray: cut it where it leaves the world's bounds.
    const glm::dvec3 unit = glm::normalize(glm::dvec3(direction));
    btVector3 lo;
    btVector3 hi;
    broadphase.getBroadphaseAabb(lo, hi);
    // With an infinite maxDistance and bounds left after 120 m, the span is 120. A ray that misses
    // the bounds gives -1 and ends at the next line.
    const float span = std::min(maxDistance, exitDistance(toBt(origin), toBt(glm::vec3(unit)), lo, hi));
    if (span <= 0.0f) return std::nullopt;

    // A call that does not say whether triggers count gets the world's setting, read at the time
    // of the cast.
    std::optional<RayCollector> collector(
        std::in_place, glm::dvec3(origin), unit, span,
        RayCollector::Filter{layerMask, settings.ignoreRaycastLayer, hitTriggers.value_or(settings.queriesHitTriggers)}, closestOnly,
        accept);
    // The tree's slab test rejects a ray lying exactly on a bound's plane (0 times the inverse of
    // a zero direction): every bound is widened by a few float steps of the ray's size, and the
    // exact test decides.
    const btVector3 from = toBt(origin);
    const btVector3 to = from + toBt(glm::vec3(unit)) * span;
    const btScalar reach =
        std::max({std::abs(from.x()), std::abs(from.y()), std::abs(from.z()), std::abs(to.x()), std::abs(to.y()), std::abs(to.z())});
    // The fixed part covers rays near the origin, and the other grows with the coordinates, whose
    // float steps do too. For a largest coordinate of 1000 the bounds widen by 0.0001 + 0.001 =
    // 0.0011.
    const btScalar step = btScalar(1e-4) + reach * btScalar(1e-6);
    const btVector3 widen(step, step, step);
    // Walks the tree and hands the collector each body whose widened bounds the ray crosses.
    broadphase.rayTest(from, to, *collector, -widen, widen);
    return collector;
}

RayHit PhysicsWorld::Impl::hitOf(const RayCollector::Hit& hit) const {
    return {idOf(indexOf(hit.object)), glm::vec3(hit.at.point), glm::vec3(hit.at.normal), static_cast<float>(hit.at.distance)};
}

// The settings are checked before the Bullet world is made, so a refusal leaves nothing to take
// down.
PhysicsWorld::PhysicsWorld(PhysicsSettings settings) {
    if (!finite(settings.gravity)) refuse("PhysicsWorld", "gravity must be finite, got " + text(settings.gravity));
    if (settings.ignoreRaycastLayer < -1 || settings.ignoreRaycastLayer > 31)
        refuse("PhysicsWorld", "ignoreRaycastLayer must be -1..31, got " + std::to_string(settings.ignoreRaycastLayer));
    impl_ = std::make_unique<Impl>(settings);
}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header does
// not have.
PhysicsWorld::~PhysicsWorld() = default;

// The definition is checked before a slot is taken. Adding a slot can move the others in memory,
// so no Slot reference may be held across this call.
BodyId PhysicsWorld::create(const BodyDef& def) {
    if (auto problem = defProblem(def); !problem.empty()) refuse("create", problem);
    std::uint32_t index;
    if (impl_->freeSlots.empty()) {
        index = static_cast<std::uint32_t>(impl_->slots.size());
        impl_->slots.emplace_back();
    } else {
        // The slot freed last is reused first. Its generation already went up in destroy.
        index = impl_->freeSlots.back();
        impl_->freeSlots.pop_back();
    }
    Slot& slot = impl_->slots[index];
    slot.def = def;
    slot.alive = true;
    const btVector3 zero(0, 0, 0);
    impl_->build(index, toBtTransform(def.position, def.rotation), zero, zero);
    return impl_->idOf(index);
}

void PhysicsWorld::destroy(BodyId body) {
    // A stale handle is ignored here, whereas the setters and getters throw for one.
    if (!isValid(body)) return;
    Slot& slot = impl_->slots[body.index];
    impl_->removeFromWorld(slot);
    impl_->dropPairs(body.index);
    // The filter knows bodies by index only, so without this the slot's next body would inherit
    // the ignored pairs.
    impl_->filter.forget(body.index);
    slot.object.reset();
    slot.rigid = nullptr;
    slot.shape = BulletShape();
    slot.alive = false;
    // Wraps from 4294967295 to 1, leaving out 0.
    slot.generation = slot.generation == std::numeric_limits<std::uint32_t>::max() ? 1 : slot.generation + 1;
    impl_->freeSlots.push_back(body.index);
}

bool PhysicsWorld::isValid(BodyId body) const {
    return !body.isNull() && body.index < impl_->slots.size() && impl_->slots[body.index].alive &&
        impl_->slots[body.index].generation == body.generation;
}

// Moves the body at once and leaves its broadphase bounds for later. What happens to the velocity
// depends on the motion.
void PhysicsWorld::setPose(BodyId body, glm::vec3 position, glm::quat rotation) {
    Slot& slot = impl_->live(body, "setPose");
    if (!finite(position)) refuse("setPose", "position must be finite, got " + text(position));
    if (!usableRotation(rotation)) refuse("setPose", "rotation must be a finite, non-zero quaternion");
    const btTransform transform = toBtTransform(position, rotation);
    switch (slot.def.motion) {
        case Motion::Static: slot.object->setWorldTransform(transform); break;
        case Motion::Kinematic:
            // The interpolation transform keeps the pose of the last step, which gives the velocity.
            slot.rigid->setWorldTransform(transform);
            break;
        // A simulated body jumps and keeps its velocity. It is woken because a sleeping one would
        // hang at its new place.
        case Motion::Dynamic:
            slot.rigid->setCenterOfMassTransform(transform);
            slot.rigid->activate(true);
            break;
    }
    // The bounds follow at the next step or ray cast, whichever comes first: a body moved
    // several times in a frame is refreshed once, and the step's own refresh of awake bodies
    // is not doubled.
    if (slot.inWorld && !slot.boundsStale) {
        slot.boundsStale = true;
        impl_->staleBounds.push_back(body.index);
    }
}

glm::vec3 PhysicsWorld::position(BodyId body) const { return toGlm(impl_->live(body, "position").object->getWorldTransform().getOrigin()); }

glm::quat PhysicsWorld::rotation(BodyId body) const {
    return toGlm(impl_->live(body, "rotation").object->getWorldTransform().getRotation());
}

// The scale is part of the Bullet shape, so a real change means a rebuild. An equal scale returns
// early to spare that.
void PhysicsWorld::setScale(BodyId body, glm::vec3 scale) {
    Slot& slot = impl_->live(body, "setScale");
    if (!finite(scale)) refuse("setScale", "scale must be finite, got " + text(scale));
    if (slot.def.scale == scale) return;
    slot.def.scale = scale;
    impl_->rebuild(body.index);
}

glm::vec3 PhysicsWorld::scale(BodyId body) const { return impl_->live(body, "scale").def.scale; }

void PhysicsWorld::setEnabled(BodyId body, bool enabled) {
    Slot& slot = impl_->live(body, "setEnabled");
    if (slot.def.enabled == enabled) return;
    // build reads this flag, so a body rebuilt while disabled stays out of the world.
    slot.def.enabled = enabled;
    if (!enabled) {
        impl_->removeFromWorld(slot);
        // The overlaps end without Exit events.
        impl_->dropPairs(body.index);
        return;
    }
    // Moves made while out of the world are teleports, not velocity.
    if (slot.rigid) slot.rigid->setInterpolationWorldTransform(slot.rigid->getWorldTransform());
    impl_->addToWorld(slot);
    // The body may have been asleep when it left, and what it rested on may be gone.
    if (slot.rigid) slot.rigid->activate(true);
}

bool PhysicsWorld::isEnabled(BodyId body) const { return impl_->live(body, "isEnabled").def.enabled; }

// The trigger flag decides both the broadphase bits and the contact response, so the body is built
// and added again.
void PhysicsWorld::setTrigger(BodyId body, bool isTrigger) {
    Slot& slot = impl_->live(body, "setTrigger");
    if (slot.def.isTrigger == isTrigger) return;
    slot.def.isTrigger = isTrigger;
    impl_->rebuild(body.index);
}

bool PhysicsWorld::isTrigger(BodyId body) const { return impl_->live(body, "isTrigger").def.isTrigger; }

void PhysicsWorld::setLayer(BodyId body, int layer) {
    Slot& slot = impl_->live(body, "setLayer");
    if (auto problem = layerProblem(layer); !problem.empty()) refuse("setLayer", problem);
    // Stored twice: build copies the slot's value when it makes a new object, and the present
    // object carries its own. The layer has no part in the broadphase bits, so no rebuild is
    // needed.
    slot.def.layer = layer;
    slot.object->setUserIndex2(layer);
}

int PhysicsWorld::layer(BodyId body) const { return impl_->live(body, "layer").def.layer; }

// Static bodies are a different Bullet class from the others, so the object is replaced. Its pose
// carries over, and so does its velocity unless it was static, which starts from zero.
void PhysicsWorld::setMotion(BodyId body, Motion motion) {
    Slot& slot = impl_->live(body, "setMotion");
    if (auto problem = motionProblem(motion); !problem.empty()) refuse("setMotion", problem);
    if (slot.def.motion == motion) return;
    slot.def.motion = motion;
    impl_->rebuild(body.index);
}

Motion PhysicsWorld::motion(BodyId body) const { return impl_->live(body, "motion").def.motion; }

void PhysicsWorld::setMass(BodyId body, float mass) {
    Slot& slot = impl_->live(body, "setMass");
    if (auto problem = massProblem(mass); !problem.empty()) refuse("setMass", problem);
    // Kept for other motions too, so a body that becomes dynamic later is built with it.
    slot.def.mass = mass;
    if (slot.def.motion != Motion::Dynamic) return;
    btVector3 inertia(0, 0, 0);
    slot.shape.get()->calculateLocalInertia(mass, inertia);
    slot.rigid->setMassProps(mass, inertia);
    slot.rigid->updateInertiaTensor();
    // Bullet holds gravity as a force, mass times acceleration, so it is set again for the new
    // mass: 19.62 N for 2 kg, 39.24 N for 4 kg.
    impl_->applyGravity(slot);
}

float PhysicsWorld::mass(BodyId body) const { return impl_->live(body, "mass").def.mass; }

void PhysicsWorld::setUseGravity(BodyId body, bool useGravity) {
    Slot& slot = impl_->live(body, "setUseGravity");
    slot.def.useGravity = useGravity;
    impl_->applyGravity(slot);
    // A sleeping body would not start to fall when gravity is switched on.
    if (slot.def.motion == Motion::Dynamic) slot.rigid->activate(true);
}

bool PhysicsWorld::usesGravity(BodyId body) const { return impl_->live(body, "usesGravity").def.useGravity; }

void PhysicsWorld::setFreezeRotation(BodyId body, bool freeze) {
    Slot& slot = impl_->live(body, "setFreezeRotation");
    slot.def.freezeRotation = freeze;
    if (slot.def.motion != Motion::Dynamic) return;
    slot.rigid->setAngularFactor(freeze ? 0 : 1);
    // The zero factor only stops new spin from building up; the spin the body already has must be
    // cleared.
    if (freeze) slot.rigid->setAngularVelocity(btVector3(0, 0, 0));
}

bool PhysicsWorld::freezesRotation(BodyId body) const { return impl_->live(body, "freezesRotation").def.freezeRotation; }

void PhysicsWorld::setLinearVelocity(BodyId body, glm::vec3 velocity) {
    Slot& slot = impl_->live(body, "setLinearVelocity");
    if (!finite(velocity)) refuse("setLinearVelocity", "velocity must be finite, got " + text(velocity));
    // Checked after the input, so a bad velocity is refused for any motion, while a good one has
    // no effect on a body that is not simulated.
    if (slot.def.motion != Motion::Dynamic) return;
    slot.rigid->setLinearVelocity(toBt(velocity));
    slot.rigid->activate(true);
}

// For a kinematic body this is the velocity Bullet derived from its last move; static bodies give
// zero.
glm::vec3 PhysicsWorld::linearVelocity(BodyId body) const {
    const Slot& slot = impl_->live(body, "linearVelocity");
    return slot.rigid ? toGlm(slot.rigid->getLinearVelocity()) : glm::vec3(0.0f);
}

// The new shape passes its check before the definition changes. The rebuild also works out the
// inertia again for a dynamic body.
void PhysicsWorld::setShape(BodyId body, const ShapeDef& shape) {
    Slot& slot = impl_->live(body, "setShape");
    if (auto problem = BulletShape::problem(shape); !problem.empty()) refuse("setShape", problem);
    slot.def.shape = shape;
    impl_->rebuild(body.index);
}

const ShapeDef& PhysicsWorld::shape(BodyId body) const { return impl_->live(body, "shape").def.shape; }

void PhysicsWorld::setUserData(BodyId body, std::uint64_t userData) { impl_->live(body, "setUserData").def.userData = userData; }

std::uint64_t PhysicsWorld::userData(BodyId body) const { return impl_->live(body, "userData").def.userData; }

void PhysicsWorld::ignorePair(BodyId a, BodyId b, bool ignore) {
    Slot& first = impl_->live(a, "ignorePair");
    Slot& second = impl_->live(b, "ignorePair");
    // Asking for the state already in force changes nothing and leaves the counter alone.
    if (a.index == b.index || impl_->filter.isIgnored(a.index, b.index) == ignore) return;
    impl_->filter.setIgnored(a.index, b.index, ignore);
    ++impl_->ignoredPairChanges;
    if (ignore) {
        // The filter is asked only when a pair forms, so one that already overlaps has to be taken
        // out by hand, along with its contacts.
        if (first.inWorld && second.inWorld)
            impl_->world.getPairCache()->removeOverlappingPair(first.object->getBroadphaseHandle(), second.object->getBroadphaseHandle(),
                                                               &impl_->dispatcher);
        // Either body may be the trigger, so both orders of the zone key are dropped. The pair
        // ends without an Exit.
        impl_->zones.drop(pairKey(a.index, b.index));
        impl_->zones.drop(pairKey(b.index, a.index));
        impl_->touches.drop(unorderedPairKey(a.index, b.index));
    } else if (first.inWorld && second.inWorld) {
        // The broadphase only pairs bodies as they arrive or move: bring one in again.
        impl_->removeFromWorld(first);
        impl_->addToWorld(first);
    }
}

bool PhysicsWorld::isPairIgnored(BodyId a, BodyId b) const {
    // Called for their checks alone: a dead handle throws.
    impl_->live(a, "isPairIgnored");
    impl_->live(b, "isPairIgnored");
    return impl_->filter.isIgnored(a.index, b.index);
}

void PhysicsWorld::step(float dt) {
    if (!std::isfinite(dt) || dt <= 0.0f) refuse("step", "dt must be finite and > 0 seconds, got " + text(dt));
    // The getters return references to these same vectors, so a list kept from the last step
    // changes here.
    impl_->zoneEvents.clear();
    impl_->impactEvents.clear();
    impl_->poses.clear();
    // Must come before the simulation, or Bullet would look for pairs at the old places of bodies
    // moved by setPose.
    impl_->refreshBounds(true);
    // No sub-steps: exactly one step of dt.
    impl_->world.stepSimulation(dt, 0, dt);
    impl_->collectZoneEvents();
    impl_->collectImpactEvents();
    impl_->collectPoses();
}

const std::vector<ZoneEvent>& PhysicsWorld::zoneEvents() const { return impl_->zoneEvents; }
const std::vector<ImpactEvent>& PhysicsWorld::impactEvents() const { return impl_->impactEvents; }
const std::vector<BodyPose>& PhysicsWorld::dynamicPoses() const { return impl_->poses; }

std::optional<RayHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
                                            std::optional<bool> hitTriggers) const {
    const auto collector = impl_->cast(origin, direction, maxDistance, layerMask, hitTriggers, true, nullptr, "raycast");
    // There is no collector when the ray had no length or missed the world's bounds, and no
    // closest hit when nothing passed the filter.
    if (!collector || !collector->closest()) return std::nullopt;
    return impl_->hitOf(*collector->closest());
}

std::optional<RayHit> PhysicsWorld::raycastClosest(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                   const std::function<bool(BodyId)>& accept, std::uint32_t layerMask,
                                                   std::optional<bool> hitTriggers) const {
    // Turns Bullet objects into handles for the caller's test. It is a named local because the
    // cast is given its address, and it outlives the collector declared after it.
    const RayCollector::Accept byBody = [this, &accept](const btCollisionObject& object) {
        return accept(impl_->idOf(Impl::indexOf(&object)));
    };
    const auto collector = impl_->cast(origin, direction, maxDistance, layerMask, hitTriggers, true, &byBody, "raycastClosest");
    if (!collector || !collector->closest()) return std::nullopt;
    return impl_->hitOf(*collector->closest());
}

std::vector<RayHit> PhysicsWorld::raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
                                             std::optional<bool> hitTriggers) const {
    const auto collector = impl_->cast(origin, direction, maxDistance, layerMask, hitTriggers, false, nullptr, "raycastAll");
    std::vector<RayHit> hits;
    if (!collector) return hits;
    hits.reserve(collector->hits().size());
    for (const RayCollector::Hit& hit : collector->hits()) hits.push_back(impl_->hitOf(hit));
    std::sort(hits.begin(), hits.end(), [](const RayHit& x, const RayHit& y) {
        // Equal distances are ordered by slot index, so the result does not depend on the order of
        // the tree walk.
        return x.distance != y.distance ? x.distance < y.distance : x.body.index < y.body.index;
    });
    return hits;
}

const PhysicsSettings& PhysicsWorld::settings() const { return impl_->settings; }

// Affects later casts that leave hitTriggers unset; an explicit value still wins.
void PhysicsWorld::setQueriesHitTriggers(bool hit) { impl_->settings.queriesHitTriggers = hit; }

std::uint64_t PhysicsWorld::ignoredPairChanges() const { return impl_->ignoredPairChanges; }

}  // namespace talon
