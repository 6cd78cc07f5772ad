/*
 * Decides which body pairs reach the narrowphase, in two stages. filterBitsFor gives a body one
 * group bit for its kind and a mask of the kinds it accepts. needBroadphaseCollision then tests
 * both masks and looks the pair up among the ignored ones, whose keys do not depend on the order
 * of the two slots.
 */
#include "platform/physics/PairFilter.h"

#include "platform/physics/PairKey.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace talon {

namespace {

enum Kind : int {
    StaticSolid = 1 << 0,
    StaticTrigger = 1 << 1,
    KinematicSolid = 1 << 2,
    KinematicTrigger = 1 << 3,
    DynamicSolid = 1 << 4,
    DynamicTrigger = 1 << 5,
    AnyKind = (1 << 6) - 1,
};

std::uint32_t slotOf(const btBroadphaseProxy* proxy) {
    return static_cast<std::uint32_t>(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex());
}

}  // namespace

// Masks are kept symmetric by hand: if kind A lists B, B must list A. A static solid has group 1
// and mask 8 + 16 + 32 = 56, so a kinematic solid (4) fails 4 & 56, while a dynamic solid (16)
// passes.
FilterBits filterBitsFor(Motion motion, bool isTrigger) {
    switch (motion) {
        case Motion::Static:
            return isTrigger ? FilterBits{StaticTrigger, KinematicSolid | KinematicTrigger | DynamicSolid | DynamicTrigger}
                             : FilterBits{StaticSolid, KinematicTrigger | DynamicSolid | DynamicTrigger};
        case Motion::Kinematic:
            return isTrigger ? FilterBits{KinematicTrigger, AnyKind}
                             : FilterBits{KinematicSolid, StaticTrigger | KinematicTrigger | DynamicSolid | DynamicTrigger};
        case Motion::Dynamic: return {isTrigger ? DynamicTrigger : DynamicSolid, AnyKind};
    }
    return {};
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0) return false;
    if ((proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0) return false;
    // The empty test spares the hash lookup while nothing is ignored.
    return ignored_.empty() || !ignored_.contains(unorderedPairKey(slotOf(proxy0), slotOf(proxy1)));
}

void PairFilter::setIgnored(std::uint32_t a, std::uint32_t b, bool ignored) {
    if (ignored)
        ignored_.insert(unorderedPairKey(a, b));
    else
        ignored_.erase(unorderedPairKey(a, b));
}

bool PairFilter::isIgnored(std::uint32_t a, std::uint32_t b) const { return ignored_.contains(unorderedPairKey(a, b)); }

void PairFilter::forget(std::uint32_t index) {
    std::erase_if(ignored_, [index](std::uint64_t key) { return pairHas(key, index); });
}

}  // namespace talon
