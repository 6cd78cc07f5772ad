#pragma once

#include "platform/core/Behaviour.h"

namespace talon {

/// A small stand-alone projectile: it flies 0.1 m per frame along its own forward axis, goes
/// after 10 s of game time, and destroys itself and any object named exactly "Cube" whose
/// collider it enters.
class Bullet : public Behaviour {
public:
    /// Metres moved per frame (not per second).
    static constexpr float kStepPerFrame = 0.1f;
    /// Seconds of game time the projectile lives.
    static constexpr float kLifetime = 10.0f;

    /// Schedules the projectile's end.
    void OnBegin() override;
    /// One step forward.
    void OnFrame() override;
    void OnZoneEnter(Collider& other) override;

    static void Register();
};

}  // namespace talon
