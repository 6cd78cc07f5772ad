#include "platform/packages/NavAgent.h"

#include "platform/core/Clock.h"
#include "platform/core/TypeRegistry.h"
#include "platform/packages/NpcGround.h"

#include <glm/geometric.hpp>

namespace talon {

namespace {

Vec3 flat(Vec3 v) { return Vec3(v.x, 0, v.z); }

}  // namespace

void NavAgent::SetDestination(Vec3 destination) {
    destination_ = destination;
    hasPath_ = true;
}

void NavAgent::ResetPath() { hasPath_ = false; }

float NavAgent::remainingDistance() const { return hasPath_ ? glm::length(flat(destination_ - object().position())) : 0.0f; }

void NavAgent::Warp(Vec3 position) {
    groundY_ = position.y - baseOffset;
    hasPath_ = false;
    probed_ = false;
    holdHeight(position);
}

void NavAgent::OnBegin() { groundY_ = object().position().y - baseOffset; }

void NavAgent::OnFrame() {
    Vec3 p = object().position();
    if (hasPath_) {
        const Vec3 toGoal = flat(destination_ - p);
        const float distance = glm::length(toGoal);
        if (distance <= stoppingDistance) {
            hasPath_ = false;
        } else {
            const float step = std::min(distance - stoppingDistance, speed * Time::deltaTime());
            const Vec3 direction = toGoal / distance;
            p += direction * step;
            object().setRotation(lookRotation(direction));
        }
    }
    holdHeight(p);
}

void NavAgent::holdHeight(Vec3 at) {
    // The ground is looked for only where the agent has not looked yet; standing agents (and
    // sinking ones) only follow their offset.
    const bool moved = !probed_ || at.x != probedAt_.x || at.z != probedAt_.y;
    if (moved) {
        // The first look starts from where the object was placed, so an agent placed on the
        // ground instead of at its flying height still finds the ground and rises to its offset.
        const float from = probed_ ? groundY_ : at.y;
        const float below = probed_ ? dropHeight : dropHeight + baseOffset;
        if (auto ground = NpcGround::surfaceBelow(object(), Vec3(at.x, from, at.z), stepHeight, below, ignoreTag)) groundY_ = *ground;
        probed_ = true;
        probedAt_ = Vec2(at.x, at.z);
    }
    const Vec3 placed(at.x, groundY_ + baseOffset, at.z);
    if (placed != object().position()) object().setPosition(placed);
}

void NavAgent::Register() {
    TypeRegistry::instance()
        .add<NavAgent>("NavAgent")
        .field("speed", &NavAgent::speed)
        .field("baseOffset", &NavAgent::baseOffset)
        .field("stoppingDistance", &NavAgent::stoppingDistance)
        .field("stepHeight", &NavAgent::stepHeight)
        .field("dropHeight", &NavAgent::dropHeight)
        .field("ignoreTag", &NavAgent::ignoreTag)
        .handler("ResetPath", &NavAgent::ResetPath);
}

}  // namespace talon
