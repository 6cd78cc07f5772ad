#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiImage.h"

#include <memory>
#include <vector>

namespace talon {

class AudioSource;

/// The bird's health, in health points, shown as the fill of a bar (health / 100). It regains
/// one point at a time at `healthRegen` points per second of game time, up to 100; creatures of
/// the NPC AI package lower it through `DamagePlayer`. At 0 or below each hit hands over to the
/// quest manager's revive offer (the bird is hidden from creatures, time stops); `playerDied`
/// ends the quest as failed. The level reads and raises it: each quest start adds to
/// `startingHealth` and fills `currentHealth`, a revive heals up to `startingHealth`.
class PlayerHealth : public Behaviour {
public:
    /// Health at creation; also the most a revive heals to.
    float startingHealth = 100;
    /// Current health; may fall below 0.
    float currentHealth = 100;
    /// The bar; without one, the image of the object named "HealthBar", if any.
    Ref<UiImage> healthBar;
    /// Regeneration, health points per second of game time.
    float healthRegen = 1.5f;
    /// A hit sound, one of `hitSounds`, on each damage.
    bool useHitSounds = false;
    /// The death operation destroys the bird instead of failing the quest.
    bool destroyPlayerOnDeath = false;
    std::vector<std::shared_ptr<AudioClip>> hitSounds;
    /// Set by the death operation; stops damage and regeneration.
    bool isDead = false;
    /// The bird's audio source, if any.
    Ref<AudioSource> _audioSource;
    /// Regeneration accumulator, in points.
    float timer = 0;

    /// Regeneration stops at this much health, whatever `startingHealth` is; the bar shows
    /// health as a share of it.
    static constexpr float kRegenCap = 100;

    /// Fills the health, finds the bar and the audio source.
    void OnCreate() override;
    void OnBegin() override;
    /// Regeneration and the bar.
    void OnFrame() override;

    /// Takes `damageTaken` health points; at 0 or below opens the revive offer (again on every
    /// later hit). Ignored once dead.
    void DamagePlayer(float damageTaken);
    /// The death operation: the bird falls and the quest fails (or the bird is destroyed).
    void playerDied();

    static void Register();

private:
    void showHealth();
};

}  // namespace talon
