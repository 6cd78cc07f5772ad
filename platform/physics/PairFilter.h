#pragma once

#include "platform/physics/BodyDef.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <cstdint>
#include <unordered_set>

namespace talon {

/// Broadphase group and mask of a body: which kinds of bodies may pair with it at all.
struct FilterBits {
    int group = 0;
    int mask = 0;
};

/// The bits for a body of this motion and trigger flag. Pairs that can neither collide nor
/// raise events never reach the narrowphase: static with static, and solid static or kinematic
/// bodies with solid static or kinematic ones.
FilterBits filterBitsFor(Motion motion, bool isTrigger);

/// Broadphase pair filter: the group rules, then the pairs the game asked to ignore. Bodies are
/// known by their slot index, kept as the collision object's user index.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

    void setIgnored(std::uint32_t a, std::uint32_t b, bool ignored);
    bool isIgnored(std::uint32_t a, std::uint32_t b) const;
    /// Drops every ignored pair of the slot, for a destroyed body.
    void forget(std::uint32_t index);

private:
    std::unordered_set<std::uint64_t> ignored_;
};

}  // namespace talon
