#pragma once

#include "platform/core/Behaviour.h"

namespace talon {

/// The bird's health, in health points. The level reads and raises it: each quest start adds to
/// `startingHealth` and fills `currentHealth`, a revive heals up to `startingHealth`.
/// Regeneration, damage, the health bar and the death operation come with the bird's own work in
/// this class.
class PlayerHealth : public Behaviour {
public:
    /// Health at creation; also the most a revive heals to.
    float startingHealth = 100;
    /// Current health; may fall below 0.
    float currentHealth = 100;

    void OnCreate() override;

    static void Register();
};

}  // namespace talon
