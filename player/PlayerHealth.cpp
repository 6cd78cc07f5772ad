/*
 * Keeps the health count, regenerates it and reports its end to the quest flow. Running out of
 * health and dying are separate steps: `DamagePlayer` opens the revive offer but leaves `isDead`
 * alone, while `playerDied`, exposed as a handler, sets it and fails the quest. The bar is
 * refreshed every frame, so changes made to `currentHealth` from elsewhere show up too.
 */
#include "player/PlayerHealth.h"

#include "contracts/LevelContracts.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "player/SoundList.h"

namespace talon {

namespace {

/// Switched on itself and through every ancestor. Unlike activeInHierarchy this does not depend
/// on whether the scene has woken the object yet, which it has not for roots that come after
/// the bird when the bird is created.
bool switchedOn(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (!o->activeSelf()) return false;
    return true;
}

UiImage* findHealthBar() {
    UiImage* found = nullptr;
    Engine::current().forEachObject([&](SceneObject& o) {
        // The walk does not stop at a match, so `!found` keeps the first one. A matching object
        // without an image leaves `found` null and the search goes on.
        if (!found && o.name() == "HealthBar" && switchedOn(o)) found = o.getComponent<UiImage>();
    });
    return found;
}

}  // namespace

void PlayerHealth::OnCreate() {
    currentHealth = startingHealth;
    if (!healthBar) healthBar = findHealthBar();
    showHealth();
    _audioSource = object().getComponent<AudioSource>();
}

void PlayerHealth::OnBegin() { SoundList::reportEmpty(*this, useHitSounds, "useHitSounds", hitSounds, "hitSounds"); }

void PlayerHealth::OnFrame() {
    // Counts points rather than seconds: at 1.5 per second it reaches 1 after about 0.67 s. It
    // keeps growing at full health, so the first point after a hit can come back on the next
    // frame.
    timer += Time::deltaTime() * healthRegen;
    if (timer >= 1 && currentHealth < kRegenCap && !isDead) {
        currentHealth += 1;
        // Starting again from 0 drops any excess, so at most one point is regained per frame.
        timer = 0;
    }
    showHealth();
}

void PlayerHealth::showHealth() {
    // A health of 75 fills the bar to 0.75.
    if (UiImage* bar = healthBar.get()) bar->setFillAmount(currentHealth / kRegenCap);
}

void PlayerHealth::DamagePlayer(float damageTaken) {
    if (isDead) return;
    currentHealth -= damageTaken;
    if (useHitSounds) SoundList::playOnce(_audioSource.get(), hitSounds);
    if (currentHealth > 0) return;
    object().setTag("Untagged");
    if (QuestFlow* quests = QuestFlow::live.get()) quests->OpenRevive();
}

void PlayerHealth::playerDied() {
    // This branch returns early: neither `isDead` nor the quest's failure is set when the bird is
    // destroyed.
    if (destroyPlayerOnDeath) {
        Engine::current().destroy(object());
        return;
    }
    Log::info("Player has died");
    isDead = true;
    if (auto* animator = object().getComponent<Animator>()) animator->SetTrigger("Down");
    object().setTag("Untagged");
    // Only a body flying without gravity is changed; it needs gravity on and kinematic off before
    // physics can make it fall.
    if (auto* body = object().getComponent<Rigidbody>(); body && !body->useGravity()) {
        body->setUseGravity(true);
        body->setIsKinematic(false);
    }
    if (QuestFlow* quests = QuestFlow::live.get()) quests->QuestFail();
}

void PlayerHealth::Register() {
    TypeRegistry::instance()
        .add<PlayerHealth>("PlayerHealth")
        .field("startingHealth", &PlayerHealth::startingHealth)
        .field("healthBar", &PlayerHealth::healthBar)
        .field("healthRegen", &PlayerHealth::healthRegen)
        .field("useHitSounds", &PlayerHealth::useHitSounds)
        .field("destroyPlayerOnDeath", &PlayerHealth::destroyPlayerOnDeath)
        .field("hitSounds", &PlayerHealth::hitSounds)
        .state("currentHealth", &PlayerHealth::currentHealth)
        .state("isDead", &PlayerHealth::isDead)
        .state("timer", &PlayerHealth::timer)
        .state("_audioSource", &PlayerHealth::_audioSource)
        .handler("DamagePlayer", &PlayerHealth::DamagePlayer)
        .handler("playerDied", &PlayerHealth::playerDied);
}

}  // namespace talon
