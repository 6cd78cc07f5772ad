/*
 * Carries an attack from the button press to its delayed effect. The physics step reads the button
 * and casts the ray, while the frame update advances the timers and resolves the stored `hit` once
 * the delay is over. `calculatedHit` links the two: while it is set, no new attack starts and the
 * cool-down stands still. Resolving a hit, like missing, zeroes both attack timers and so begins
 * the next cool-down.
 */
#include "player/PlayerAttack.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/RunReset.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/packages/NpcAi.h"
#include "platform/packages/NpcPool.h"
#include "platform/physics/Physics.h"
#include "player/SoundList.h"

#include <algorithm>

namespace talon {

Ref<PlayerAttack> PlayerAttack::ins;

namespace {
RunReset resetInstance([] { PlayerAttack::ins = {}; });
}

void PlayerAttack::OnCreate() { ins = this; }

void PlayerAttack::OnBegin() {
    _audioSource = object().getComponent<AudioSource>();
    // Decided once here; a source added to the object later is not picked up.
    audioDisabled = !_audioSource;
    SoundList::reportEmpty(*this, useAttackSound, "useAttackSound", attackSounds, "attackSounds");
    SoundList::reportEmpty(*this, useImpactSounds, "useImpactSounds", impactSounds, "impactSounds");
    SoundList::reportEmpty(*this, useImpactOtherSounds, "useImpactOtherSounds", impactOtherSounds, "impactOtherSounds");
    rollDamage();
}

// The upper bound is exclusive: the defaults 5 and 10 give 5 to 9.
void PlayerAttack::rollDamage() { damage = Random::range(MinDamage, MaxDamage); }

bool PlayerAttack::hitsTag(const std::string& tag) const { return std::find(HitTags.begin(), HitTags.end(), tag) != HitTags.end(); }

AudioSource* PlayerAttack::audio() const { return audioDisabled ? nullptr : _audioSource.get(); }

void PlayerAttack::OnPhysicsStep() {
    if (!Input::GetButtonDown("Fire1")) return;
    // `attackTimer` starts at 0, so the first attack also has to wait out `attackTime`.
    if (attackTimer >= attackTime && !calculatedHit) startAttack();
    // `playOnce` stands last in the chain so that it runs only when the cool-down and the switch
    // allow it, and the timer restarts only if it reports success. With the defaults, sounds are
    // at least 1 + 0.7 = 1.7 s apart.
    if (attackSoundTimer >= attackTime + attackDelay && useAttackSound && SoundList::playOnce(audio(), attackSounds)) attackSoundTimer = 0;
}

void PlayerAttack::startAttack() {
    rollDamage();
    if (const SceneObject* effect = attackPrefab.get(); effect && attackPoint)
        Engine::current().instantiate(*effect, attackPoint->position(), identityRotation());
    // `timer` needs no reset on a hit: it advances only while a hit is pending, and the last
    // resolution or miss left it at 0.
    if (Physics::Raycast(object().position(), object().forward(), hit, attackDistance, Physics::DefaultRaycastLayers)) {
        calculatedHit = true;
        return;
    }
    calculatedHit = false;
    timer = 0;
    attackTimer = 0;
}

void PlayerAttack::OnFrame() {
    const float dt = Time::deltaTime();
    // With the defaults, a hit resolves after 0.7 s and the 1 s cool-down follows, so about 1.7 s
    // pass between two attacks that hit, but only 1 s after a miss.
    if (!calculatedHit) attackTimer += dt;
    attackSoundTimer += dt;
    if (!calculatedHit) return;
    timer += dt;
    if (timer >= attackDelay) resolveHit();
}

void PlayerAttack::resolveHit() {
    // The collider may have gone during the delay, so the reference is tested before use.
    if (Collider* collider = hit.collider.get()) {
        SceneObject& target = collider->object();
        NpcAi* creature = target.getComponent<NpcAi>();
        if (creature && hitsTag(target.tag())) {
            if (const SceneObject* effect = bloodEffect.get(); effect && useBloodEffect) spawnAtHit(*effect);
            if (useImpactSounds) SoundList::playOnce(audio(), impactSounds);
            // Comes after the blood and the sound because it may end the creature they belong to.
            creature->Damage(damage, NpcAi::AttackerKind::Player);
        }
    }
    // The damage may have ended the creature; the surface rules look again.
    if (Collider* collider = hit.collider.get()) {
        const SceneObject& target = collider->object();
        if (target.compareTag("Untagged") || target.compareTag("Terrain")) {
            if (const SceneObject* effect = hitOtherEffect.get(); effect && useHitEffect) spawnAtHit(*effect);
            if (useImpactOtherSounds) SoundList::playOnce(audio(), impactOtherSounds);
        }
    }
    // Reached even when the target has gone or matched no rule; otherwise the attack would stay
    // pending and block all later ones.
    rollDamage();
    calculatedHit = false;
    timer = 0;
    attackTimer = 0;
}

void PlayerAttack::spawnAtHit(const SceneObject& effect) const {
    NpcPool::Spawn(effect, hit.point, lookRotation(hit.normal), &object().root());
}

void PlayerAttack::Register() {
    TypeRegistry::instance()
        .add<PlayerAttack>("PlayerAttack")
        .field("bloodEffect", &PlayerAttack::bloodEffect)
        .field("useBloodEffect", &PlayerAttack::useBloodEffect)
        .field("useHitEffect", &PlayerAttack::useHitEffect)
        .field("hitOtherEffect", &PlayerAttack::hitOtherEffect)
        .field("attackType", &PlayerAttack::attackType)
        .field("attackPoint", &PlayerAttack::attackPoint)
        .field("attackPrefab", &PlayerAttack::attackPrefab)
        .field("attackDistance", &PlayerAttack::attackDistance)
        .field("attackDelay", &PlayerAttack::attackDelay)
        .field("damage", &PlayerAttack::damage)
        .field("MinDamage", &PlayerAttack::MinDamage)
        .field("MaxDamage", &PlayerAttack::MaxDamage)
        .field("attackTime", &PlayerAttack::attackTime)
        .field("useImpactSounds", &PlayerAttack::useImpactSounds)
        .field("useImpactOtherSounds", &PlayerAttack::useImpactOtherSounds)
        .field("useAttackSound", &PlayerAttack::useAttackSound)
        .field("attackSounds", &PlayerAttack::attackSounds)
        .field("impactSounds", &PlayerAttack::impactSounds)
        .field("impactOtherSounds", &PlayerAttack::impactOtherSounds)
        .field("HitTags", &PlayerAttack::HitTags)
        .state("calculatedHit", &PlayerAttack::calculatedHit)
        .state("timer", &PlayerAttack::timer)
        .state("attackTimer", &PlayerAttack::attackTimer)
        .state("attackSoundTimer", &PlayerAttack::attackSoundTimer)
        .state("audioDisabled", &PlayerAttack::audioDisabled)
        .state("_audioSource", &PlayerAttack::_audioSource)
        .staticField("ins", &PlayerAttack::ins)
        .handler("hitsTag", &PlayerAttack::hitsTag)
        .handler("rollDamage", &PlayerAttack::rollDamage);
}

}  // namespace talon
