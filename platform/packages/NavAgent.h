#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

#include <string>

namespace talon {

/// The NPC AI package's navigation agent: walks its object over the ground towards a
/// destination and holds it `baseOffset` metres above the ground, which is how flying creatures
/// keep their height. The ground is found with a ray wherever the agent moves to (see
/// NpcGround); where there is none the agent keeps the last ground height it knew. A disabled
/// agent leaves its object where it is.
class NavAgent : public Behaviour {
public:
    /// Metres per second along the ground.
    float speed = 3.5f;
    /// Metres above the ground the object is held at; above 0 for flying creatures.
    float baseOffset = 0;
    /// Metres short of the destination where the agent stops.
    float stoppingDistance = 0.2f;
    /// Metres above the ground height it knew that the agent looks for ground (steps up).
    float stepHeight = 2;
    /// Metres below it the agent looks for ground (drops down).
    float dropHeight = 10;
    /// Tag of the objects the agent never walks on (the hunted object).
    std::string ignoreTag = "Player";

    /// Starts walking towards a world point.
    void SetDestination(Vec3 destination);
    /// Stops where it is.
    void ResetPath();
    /// Walking towards a destination.
    bool hasPath() const { return hasPath_; }
    Vec3 destination() const { return destination_; }
    /// Metres along the ground to the destination; 0 without one.
    float remainingDistance() const;
    /// Places the object at a world point at once, on the ground found there plus the offset.
    void Warp(Vec3 position);
    /// World height of the ground under the agent, as last found.
    float groundHeight() const { return groundY_; }

    void OnBegin() override;
    void OnFrame() override;

    static void Register();

private:
    void holdHeight(Vec3 at);
    Vec3 destination_{0.0f};
    bool hasPath_ = false;
    float groundY_ = 0;
    bool probed_ = false;
    Vec2 probedAt_{0.0f};
};

}  // namespace talon
