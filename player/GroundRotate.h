#pragma once

#include "platform/core/Behaviour.h"

namespace talon {

/// Turns its object slowly about the world up axis.
class GroundRotate : public Behaviour {
public:
    /// Degrees per second of game time.
    static constexpr float kDegreesPerSecond = 5;

    void OnFrame() override;

    static void Register();
};

}  // namespace talon
