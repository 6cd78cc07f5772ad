#pragma once

#include <cstdint>

namespace talon {

/// Handle of a body in a PhysicsWorld. It turns invalid when the body is destroyed: the slot's
/// generation moves on, so a stale handle never reaches the body that reuses its slot.
struct BodyId {
    std::uint32_t index = 0;  ///< Slot in the world.
    std::uint32_t generation = 0;  ///< 0 never names a body, so a default BodyId is null.

    /// True for the default handle that names no body.
    bool isNull() const { return generation == 0; }

    friend bool operator==(BodyId, BodyId) = default;
};

}  // namespace talon
