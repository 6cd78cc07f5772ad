#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RaycastHit.h"

#include <memory>
#include <string>
#include <vector>

namespace talon {

class AudioSource;

/// How the designers meant an attack to find its target; the attack itself always casts a ray.
enum class AttackType { Raycast = 0, Trigger = 1 };

/// The bird's ordinary attack. A "Fire1" press seen by a physics step, once the attack has
/// cooled down and nothing is pending, spawns the attack effect and casts a ray ahead of the
/// bird; a hit resolves `attackDelay` seconds later: a creature of the NPC AI package whose tag
/// is in `HitTags` takes `damage` (with blood and an impact sound), a hit surface tagged
/// "Untagged" or "Terrain" gets its own effect and sound. The damage is rolled again for every
/// attack. The attack sound has its own cool-down and plays on presses that start nothing.
///
/// Ready (cooled down, nothing pending) -> Pending (`calculatedHit`, `timer` counting to
/// `attackDelay`) -> Cooling (`attackTimer` counting to `attackTime`); a missed ray goes straight
/// to Cooling.
class PlayerAttack : public Behaviour {
public:
    /// The live attack, published at creation.
    static Ref<PlayerAttack> ins;

    /// Effect template spawned from the pool at a damaging hit, and whether to spawn it.
    Ref<SceneObject> bloodEffect;
    bool useBloodEffect = false;
    /// Effect template spawned from the pool at a hit surface, and whether to spawn it.
    bool useHitEffect = false;
    Ref<SceneObject> hitOtherEffect;
    /// Designer setting; the attack does not consult it.
    AttackType attackType = AttackType::Raycast;
    /// Where the attack effect is spawned.
    Ref<SceneObject> attackPoint;
    /// Effect template copied at each attack.
    Ref<SceneObject> attackPrefab;
    /// Length of the attack ray, metres, from the bird's pivot along its forward axis.
    float attackDistance = 4;
    /// Seconds of game time between an attack and the resolution of its hit.
    float attackDelay = 0.7f;
    /// Damage of the current attack, in health points; rolled in MinDamage..MaxDamage-1.
    int damage = 5;
    int MinDamage = 5;
    /// Exclusive upper bound of the roll.
    int MaxDamage = 10;
    /// Seconds of `attackTimer` needed before a new attack.
    float attackTime = 1;
    /// Impact sounds on damaging hits and on surface hits.
    bool useImpactSounds = true;
    bool useImpactOtherSounds = true;
    /// An attack ray hit something and its resolution is pending.
    bool calculatedHit = false;
    /// The last attack ray's hit.
    RaycastHit hit;
    /// Seconds since the pending hit was recorded.
    float timer = 0;
    /// Seconds since the last resolution or missed attack; counts only while nothing is pending.
    float attackTimer = 0;
    /// The bird's audio source, found when the attack begins; `audioDisabled` without one.
    Ref<AudioSource> _audioSource;
    bool audioDisabled = false;
    /// Seconds since the last attack sound.
    float attackSoundTimer = 0;
    /// An attack sound on "Fire1", one of `attackSounds`.
    bool useAttackSound = false;
    std::vector<std::shared_ptr<AudioClip>> attackSounds;
    std::vector<std::shared_ptr<AudioClip>> impactSounds;
    std::vector<std::shared_ptr<AudioClip>> impactOtherSounds;
    /// Tags of the creatures this attack may damage.
    std::vector<std::string> HitTags;

    void OnCreate() override;
    /// Finds the audio source and rolls the first damage.
    void OnBegin() override;
    /// Starts attacks and plays the attack sound.
    void OnPhysicsStep() override;
    /// Advances the timers and resolves a pending hit.
    void OnFrame() override;

    /// Whether `tag` is one of `HitTags`.
    bool hitsTag(const std::string& tag) const;
    /// `damage` = a whole number in MinDamage..MaxDamage-1 (MinDamage when they are equal).
    void rollDamage();

    static void Register();

private:
    void startAttack();
    void resolveHit();
    /// A pooled copy of `effect` at the hit point, facing along the hit normal, under the
    /// bird's topmost ancestor.
    void spawnAtHit(const SceneObject& effect) const;
    AudioSource* audio() const;
};

}  // namespace talon
