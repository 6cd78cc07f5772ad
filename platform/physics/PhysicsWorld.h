#pragma once

#include "platform/physics/BodyDef.h"
#include "platform/physics/BodyId.h"
#include "platform/physics/PhysicsEvents.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/RayHit.h"
#include "platform/physics/ShapeDef.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace talon {

/// The physics of one scene, on Bullet: bodies made from definitions and known by generation
/// checked handles, stepped at a fixed step by the runtime. Zone and impact events and the
/// poses of moved dynamic bodies are collected during a step and read after it; nothing calls
/// out of the solver.
///
/// Units: metres, seconds, kilograms. Functions that take a BodyId throw std::invalid_argument
/// for a handle that names no live body, except destroy and isValid; functions that refuse a
/// value throw std::invalid_argument naming it and leave the body as it was.
class PhysicsWorld {
public:
    explicit PhysicsWorld(PhysicsSettings settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Adds a body. Throws std::invalid_argument for a bad definition.
    BodyId create(const BodyDef& def);
    /// Removes the body; its zone pairs end without an exit. Does nothing for a dead handle.
    void destroy(BodyId body);
    /// True while the body is alive (created and not destroyed).
    bool isValid(BodyId body) const;

    /// Places the body (metres; the rotation is normalised). Static and dynamic bodies teleport;
    /// a kinematic body's move since the last step becomes its velocity during the next step,
    /// so that it pushes dynamic bodies on its way.
    void setPose(BodyId body, glm::vec3 position, glm::quat rotation);
    /// World position of the body's origin (metres), as of the last step or setPose.
    glm::vec3 position(BodyId body) const;
    /// World rotation of the body.
    glm::quat rotation(BodyId body) const;

    /// Scale of the owning object, applied to the shape (sign ignored).
    void setScale(BodyId body, glm::vec3 scale);
    /// The scale as set, sign included.
    glm::vec3 scale(BodyId body) const;

    /// A disabled body leaves the world: no contacts, no ray hits, and its zone pairs end
    /// without an exit. Enabling it again starts them anew.
    void setEnabled(BodyId body, bool enabled);
    /// Whether the body is in the world.
    bool isEnabled(BodyId body) const;

    /// A trigger never collides physically and raises zone events instead.
    void setTrigger(BodyId body, bool isTrigger);
    /// Whether the body is a trigger.
    bool isTrigger(BodyId body) const;

    /// Layer 0..31.
    void setLayer(BodyId body, int layer);
    /// The body's layer, 0..31.
    int layer(BodyId body) const;

    /// Changes how the body moves; it keeps its pose, and its velocity when it stays simulated.
    void setMotion(BodyId body, Motion motion);
    /// How the body moves.
    Motion motion(BodyId body) const;

    /// Kilograms, > 0; used while the body is dynamic.
    void setMass(BodyId body, float mass);
    /// Kilograms, as set (kept while the body is not dynamic).
    float mass(BodyId body) const;

    /// Whether gravity pulls the body while it is dynamic.
    void setUseGravity(BodyId body, bool useGravity);
    /// Whether gravity would pull the body while it is dynamic.
    bool usesGravity(BodyId body) const;

    /// Whether contacts may turn the body while it is dynamic; freezing stops any turning now.
    void setFreezeRotation(BodyId body, bool freeze);
    bool freezesRotation(BodyId body) const;

    /// Metres per second. Set only moves dynamic bodies (ignored for others); get answers a
    /// kinematic body's velocity of the last step and zero for a static body.
    void setLinearVelocity(BodyId body, glm::vec3 velocity);
    glm::vec3 linearVelocity(BodyId body) const;

    /// Replaces the body's shape; a dynamic body keeps its velocity.
    void setShape(BodyId body, const ShapeDef& shape);
    /// The shape as defined, before scale; valid until the body changes or dies.
    const ShapeDef& shape(BodyId body) const;

    /// Free for the owner; handed back in dynamicPoses.
    void setUserData(BodyId body, std::uint64_t userData);
    /// The owner's value.
    std::uint64_t userData(BodyId body) const;

    /// Stops (or, with ignore false, restarts) contacts and zone events between two bodies. An
    /// ignored zone pair ends without an exit. The setting goes when either body is destroyed.
    void ignorePair(BodyId a, BodyId b, bool ignore = true);
    /// Whether ignorePair is in force for the two bodies.
    bool isPairIgnored(BodyId a, BodyId b) const;

    /// Advances the world by one fixed step of `dt` seconds (> 0) and collects its events.
    void step(float dt);

    /// Zone events of the last step: Exit for every pair whose overlap ended, then, for every
    /// overlapping pair, Enter (new pairs only) followed by Stay; each part sorted by trigger,
    /// then other. Overlaps are tested on the poses the step leaves. Handles may have died since.
    const std::vector<ZoneEvent>& zoneEvents() const;
    /// Solid contacts that began during the last step, sorted by (a, b).
    const std::vector<ImpactEvent>& impactEvents() const;
    /// Poses of the dynamic bodies that moved during the last step (sleeping ones do not).
    const std::vector<BodyPose>& dynamicPoses() const;

    /// Closest body along the ray within `maxDistance` metres. `direction` need not be unit
    /// length; a zero direction or a distance <= 0 hits nothing. Disabled bodies are never hit,
    /// nor bodies outside `layerMask`. The ignore-raycast layer is skipped by the full mask
    /// (the default) and hit by any other mask that has its bit. Triggers are hit when
    /// `hitTriggers` says so, or else when the world's setting does. A ray starting inside a
    /// body does not hit that body.
    std::optional<RayHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask = ~0u,
                                  std::optional<bool> hitTriggers = {}) const;
    /// The closest body along the ray, by the rules of raycast, for which `accept` says true.
    /// `accept` is asked only about a body nearer than the best one found so far, so that a
    /// ground probe looks past what it stands on without gathering every hit.
    std::optional<RayHit> raycastClosest(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                         const std::function<bool(BodyId)>& accept, std::uint32_t layerMask = ~0u,
                                         std::optional<bool> hitTriggers = {}) const;
    /// Every body along the ray, by the rules of raycast, nearest first.
    std::vector<RayHit> raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask = ~0u,
                                   std::optional<bool> hitTriggers = {}) const;

    /// The settings the world was made with, as changed since.
    const PhysicsSettings& settings() const;
    /// Whether ray casts hit triggers when the call does not say.
    void setQueriesHitTriggers(bool hit);
    /// Grows with every change of the ignored pairs: while it stands still, a pair known to be
    /// heeded still is, without a lookup.
    std::uint64_t ignoredPairChanges() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace talon
