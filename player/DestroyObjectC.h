#pragma once

#include "platform/core/Behaviour.h"

namespace talon {

/// Ends its object `duration` seconds of game time after it begins.
class DestroyObjectC : public Behaviour {
public:
    /// Seconds of game time.
    float duration = 0;

    void OnBegin() override;

    static void Register();
};

}  // namespace talon
