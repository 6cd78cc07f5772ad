/*
 * Drives a creature through one state loop per frame: while it is alive it scans for a target if
 * it holds none, then chases the target or wanders around its home. Both paths move through a
 * shared step that hands the goal to an enabled NavAgent or, without one, shifts the object along
 * probed ground. Damage enters from outside the loop and can make the creature take a target or
 * die; death stops the loop through the dead flag and hands over to a routine. Respawn undoes that
 * state, so a pooled creature has to be placed before it is called. The death routine and attack
 * handler are shared by all creatures.
 */
#include "platform/packages/NpcAi.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/TagIndex.h"
#include "platform/core/TypeRegistry.h"
#include "platform/packages/MinimapItem.h"
#include "platform/packages/NavAgent.h"
#include "platform/packages/NpcGround.h"
#include "platform/packages/NpcHealthBar.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace talon {

namespace {

// A function-local static is built on first use, so the routine can be installed at any point of
// start-up. It starts empty, which makes die() fall back to packageDeath().
NpcAi::DeathRoutine& deathRoutine() {
    static NpcAi::DeathRoutine routine;
    return routine;
}

NpcAi::AttackHandler& attackHandler() {
    static NpcAi::AttackHandler handler;
    return handler;
}

Vec3 flat(Vec3 v) { return Vec3(v.x, 0, v.z); }

/// Metres from a wander goal at which the creature counts as arrived.
constexpr float kArrived = 0.3f;

}  // namespace

void NpcAi::setDeathRoutine(DeathRoutine routine) { deathRoutine() = std::move(routine); }

void NpcAi::setAttackHandler(AttackHandler handler) { attackHandler() = std::move(handler); }

// ---- target --------------------------------------------------------------------------------

void NpcAi::SetTarget(SceneObject& target) {
    // Only a change of target restarts the cooldown; setting the same target again keeps the time
    // already gathered. After ClearTarget() the held pointer is null, so even the former target
    // counts as new.
    if (target_.get() != &target) sinceAttack_ = 0;
    target_ = &target;
}

void NpcAi::ClearTarget() { target_ = {}; }

// Searches by straight-line distance, height included. The best distance starts at detectionRadius
// and shrinks with each match, so an object exactly on the radius still counts and, of two equally
// near, the later one in the tag index wins.
SceneObject* NpcAi::AcquireTarget() {
    if (target_) return target_.get();
    const Vec3 here = object().position();
    SceneObject* best = nullptr;
    float bestDistance = detectionRadius;
    for (SceneObject* candidate : TagIndex::objects(playerTag)) {
        // An object on its way out (its handles already retired) is no target.
        if (candidate == &object() || !candidate->activeInHierarchy() || !Ref<SceneObject>(candidate)) continue;
        const float d = glm::distance(here, candidate->position());
        if (d <= bestDistance) {
            best = candidate;
            bestDistance = d;
        }
    }
    if (best) SetTarget(*best);
    return best;
}

// ---- lifecycle -----------------------------------------------------------------------------

void NpcAi::OnCreate() {
    // The tag and the agent's offset are remembered here because a death routine may change both;
    // Respawn() puts them back, and keepApart() uses the tag to find fellow creatures.
    health_ = maxHealth;
    aliveTag_ = object().tag();
    if (NavAgent* agent = navAgent()) agentOffset_ = agent->baseOffset;
}

void NpcAi::OnBegin() {
    home_ = object().position();
    idleLeft_ = idleSeconds();
}

void NpcAi::OnFrame() {
    if (dead_) return;
    const float dt = Time::deltaTime();
    // A target found by this scan is chased in the same frame. One that was destroyed reads as
    // null here, which sends the creature back to scanning and wandering.
    if (!target_) scanForTarget(dt);
    if (SceneObject* target = target_.get())
        chase(*target, dt);
    else
        wander(dt);
}

void NpcAi::scanForTarget(float dt) {
    sinceScan_ += dt;
    if (sinceScan_ < scanInterval) return;
    // Restarts from zero instead of carrying the excess over, so a long frame leads to one scan,
    // not several.
    sinceScan_ = 0;
    AcquireTarget();
}

// ---- movement ------------------------------------------------------------------------------

void NpcAi::chase(SceneObject& target, float dt) {
    mode_ = Mode::Chase;
    // Counts while running as well as in range, so a creature that ran for 4 seconds with a
    // cooldown of 1.5 strikes on the first frame it is close enough.
    sinceAttack_ += dt;
    const Vec3 here = object().position();
    const Vec3 there = target.position();
    // Height counts in this distance, unlike the arrival test in wander(), which is measured along
    // the ground.
    if (glm::distance(here, there) > attackRange) {
        moveTowards(there, runSpeed, dt);
        keepApart(dt);
        return;
    }
    stop();
    keepApart(dt);
    const Vec3 facing = flat(there - here);
    // Normalizing a near-zero vector would give an unusable direction, so a target straight above
    // or below leaves the rotation as it is.
    if (glm::length(facing) > 1e-4f) object().setRotation(lookRotation(glm::normalize(facing)));
    if (attackDamage > 0 && sinceAttack_ >= attackCooldown && target.activeInHierarchy()) {
        sinceAttack_ = 0;
        attack(target);
    }
}

void NpcAi::wander(float dt) {
    if (mode_ == Mode::Chase) {
        // The target went: stand a while before wandering again.
        stop();
        mode_ = Mode::Idle;
        idleLeft_ = idleSeconds();
    }
    if (mode_ == Mode::Idle) {
        idleLeft_ -= dt;
        if (idleLeft_ > 0) return;
        // The draw is scaled around home_, not the current position, so walks do not drift away: a
        // draw of (0.5, -0.2) with a radius of 10 gives a goal 5 m along x and -2 m along z from
        // home.
        const Vec2 offset = Random::insideUnitCircle() * wanderRadius;
        goal_ = home_ + Vec3(offset.x, 0, offset.y);
        mode_ = Mode::Walk;
    }
    // An agent's stoppingDistance has to stay below kArrived (0.2 against 0.3 by default). An
    // agent halting farther out would never meet this test, and the creature would stay in Walk.
    if (glm::length(flat(goal_ - object().position())) <= kArrived) {
        stop();
        mode_ = Mode::Idle;
        idleLeft_ = idleSeconds();
        return;
    }
    moveTowards(goal_, walkSpeed, dt);
}

void NpcAi::moveTowards(Vec3 goal, float speed, float dt) {
    setSpeed(speed);
    // The agent does the moving and turning in its own frame update; the goal is handed over again
    // on each call, so a moving target is followed.
    if (NavAgent* agent = navAgent(); agent && agent->isActiveAndEnabled()) {
        agent->speed = speed;
        agent->SetDestination(goal);
        return;
    }
    Vec3 p = object().position();
    const Vec3 toGoal = flat(goal - p);
    const float distance = glm::length(toGoal);
    if (distance < 1e-4f) return;
    const Vec3 direction = toGoal / distance;
    // The step is capped at the remaining distance so the creature cannot overshoot and swing back
    // and forth around the goal.
    p += direction * std::min(distance, speed * dt);
    // Objects tagged playerTag are passed as the ones to ignore, so the creature does not climb
    // onto its prey. Where no ground is found, the height stays as it was.
    if (auto ground = NpcGround::surfaceBelow(object(), p, stepHeight, dropHeight, playerTag)) p.y = *ground;
    object().setPositionAndRotation(p, lookRotation(direction));
}

void NpcAi::keepApart(float dt) {
    if (personalSpace <= 0) return;
    const Vec3 here = object().position();
    Vec3 away(0.0f);
    for (SceneObject* other : TagIndex::objects(aliveTag_)) {
        if (other == &object() || !other->activeInHierarchy()) continue;
        const NpcAi* hunter = other->getComponent<NpcAi>();
        // Only living creatures after the same target push each other; a creature hunting
        // something else may come closer.
        if (!hunter || hunter->dead_ || hunter->target_.get() != target_.get()) continue;
        const Vec3 apart = flat(here - other->position());
        const float d = glm::length(apart);
        if (d >= personalSpace) continue;
        // Two at one point part along x, the later-made one to the positive side.
        const Vec3 direction = d > 1e-4f ? apart / d : Vec3(object().handle().index > other->handle().index ? 1.0f : -1.0f, 0, 0);
        // Nearer neighbours push harder: with a personalSpace of 1.5, one at 1.0 m adds 0.5 and
        // one at 1.4 m adds 0.1.
        away += direction * (personalSpace - d);
    }
    const float overlap = glm::length(away);
    // Pushes from opposite sides can cancel out, which leaves no direction to step in.
    if (overlap < 1e-4f) return;
    // Away and a little aside, each of a pair to its own side: one running up behind another
    // slides round it instead of being held back by it.
    const Vec3 out = away / overlap;
    // For a pair parting along x, one steps towards (0.89, 0, 0.45) and the other towards (-0.89,
    // 0, -0.45), so they turn to opposite sides.
    const Vec3 step = glm::normalize(out + Vec3(-out.z, 0, out.x) * 0.5f);
    // Each of a pair steps half the overlap, so together they close it.
    Vec3 p = here + step * std::min(overlap * 0.5f, runSpeed * dt);
    // With an active agent the height is left alone, since the agent looks for ground again once x
    // or z has changed.
    if (!navAgent() || !navAgent()->isActiveAndEnabled())
        if (auto ground = NpcGround::surfaceBelow(object(), p, stepHeight, dropHeight, playerTag)) p.y = *ground;
    object().setPosition(p);
}

void NpcAi::stop() {
    setSpeed(0);
    if (NavAgent* agent = navAgent()) agent->ResetPath();
}

float NpcAi::idleSeconds() const {
    // Sorting the two bounds keeps the range valid when the settings give them in reverse.
    return Random::range(std::min(idleSecondsMin, idleSecondsMax), std::max(idleSecondsMin, idleSecondsMax));
}

// ---- attack and damage ---------------------------------------------------------------------

void NpcAi::attack(SceneObject& target) {
    trigger(attackTrigger);
    playOnce(attackSound);
    // Calling an empty std::function throws, so without an installed handler the attack only shows
    // and sounds.
    if (auto& handler = attackHandler()) handler(*this, target, attackDamage);
}

void NpcAi::TakeDamage(int amount) { Damage(amount, AttackerKind::Player); }

void NpcAi::Damage(int amount, AttackerKind attacker) {
    if (dead_ || amount <= 0) return;
    // Clamped at 0, so the test for death below can be an equality: 30 damage at 20 health leaves
    // 0. The fatal hit returns before the hit trigger and hurt sound, leaving those of die() to
    // play.
    health_ = std::max(0, health_ - amount);
    if (NpcHealthBar* bar = healthBar.get()) bar->Show(maxHealth > 0 ? static_cast<float>(health_) / static_cast<float>(maxHealth) : 0.0f);
    showCombatText(amount);
    if (health_ == 0) {
        die();
        return;
    }
    trigger(hitTrigger);
    playOnce(hurtSound);
    if (attacker == AttackerKind::Player && !target_) {
        const float radius = detectionRadius;
        // Widens the search for this one call, then restores the setting: with radii of 20 and 50,
        // a player 35 m away is found after a hit but not by the regular scan.
        detectionRadius = std::max(detectionRadius, alertRadius);
        AcquireTarget();
        detectionRadius = radius;
    }
}

void NpcAi::die() {
    // Set first, because this flag makes OnFrame() and further Damage() calls return early, so
    // death runs once per life.
    dead_ = true;
    ClearTarget();
    stop();
    mode_ = Mode::Idle;
    trigger(deathTrigger);
    playOnce(deathSound);
    if (auto& routine = deathRoutine())
        StartRoutine(routine(*this));
    else
        StartRoutine(packageDeath());
}

Routine NpcAi::packageDeath() {
    if (NavAgent* agent = navAgent()) agent->setEnabled(false);
    if (NpcHealthBar* bar = healthBar.get()) bar->FadeOut();
    if (useCombatText)
        if (SceneObject* text = combatTextObject()) text->setActive(false);
    if (MinimapItem* marker = minimapMarker()) marker->Remove();
    setEnabled(false);
    co_return;
}

void NpcAi::Respawn() {
    CancelTimer(combatTextTimer_);
    // Ends a death routine that is still running, which would otherwise go on acting on the
    // revived creature.
    StopAllRoutines();
    health_ = maxHealth;
    dead_ = false;
    target_ = {};
    mode_ = Mode::Idle;
    idleLeft_ = idleSeconds();
    home_ = object().position();
    if (!aliveTag_.empty()) object().setTag(aliveTag_);
    if (NavAgent* agent = navAgent()) {
        // The offset has to be back before Warp(), which uses it both to work out the ground
        // height and to place the object above it.
        agent->baseOffset = agentOffset_;
        agent->setEnabled(true);
        agent->Warp(object().position());
    }
    if (AudioSource* audio = audioSource()) audio->setEnabled(true);
    if (Animator* anim = animator()) anim->setEnabled(true);
    if (NpcHealthBar* bar = healthBar.get()) bar->Hide();
    if (SceneObject* text = combatTextObject()) text->setActive(false);
    setEnabled(true);
}

// ---- presentation --------------------------------------------------------------------------

void NpcAi::showCombatText(int amount) {
    if (!useCombatText) return;
    Text* label = combatText.get();
    SceneObject* shown = combatTextObject();
    if (!label || !shown) return;
    label->text = "-" + std::to_string(amount);
    shown->setActive(true);
    // Drops the previous hit's timer, which would hide the new text too early: with hits at 0 and
    // 0.6 seconds and a stay of 1 second, the text goes at 1.6, not at 1.0.
    CancelTimer(combatTextTimer_);
    // The timer holds a Ref rather than a pointer, so an object destroyed in the meantime is
    // skipped.
    Ref<SceneObject> hide(shown);
    combatTextTimer_ = StartTimer(combatTextSeconds, 0, [hide] {
        if (SceneObject* o = hide.get()) o->setActive(false);
    });
}

void NpcAi::playOnce(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) return;
    if (AudioSource* audio = audioSource(); audio && audio->isActiveAndEnabled()) audio->PlayOneShot(clip);
}

void NpcAi::trigger(const std::string& parameter) {
    if (parameter.empty()) return;
    if (Animator* anim = animator(); anim && anim->enabled()) anim->SetTrigger(parameter);
}

void NpcAi::setSpeed(float speed) {
    if (speedParameter.empty()) return;
    if (Animator* anim = animator(); anim && anim->enabled()) anim->SetFloat(speedParameter, speed);
}

NavAgent* NpcAi::navAgent() const { return object().getComponent<NavAgent>(); }

AudioSource* NpcAi::audioSource() const { return object().getComponent<AudioSource>(); }

Animator* NpcAi::animator() const { return object().getComponent<Animator>(); }

MinimapItem* NpcAi::minimapMarker() const { return object().getComponent<MinimapItem>(); }

SceneObject* NpcAi::combatTextObject() const {
    if (SceneObject* parent = combatTextParent.get()) return parent;
    if (Text* label = combatText.get()) return &label->object();
    return nullptr;
}

void NpcAi::Register() {
    TypeRegistry::instance()
        .add<NpcAi>("NpcAi")
        .field("playerTag", &NpcAi::playerTag)
        .field("detectionRadius", &NpcAi::detectionRadius)
        .field("alertRadius", &NpcAi::alertRadius)
        .field("scanInterval", &NpcAi::scanInterval)
        .field("maxHealth", &NpcAi::maxHealth)
        .field("wanderRadius", &NpcAi::wanderRadius)
        .field("walkSpeed", &NpcAi::walkSpeed)
        .field("runSpeed", &NpcAi::runSpeed)
        .field("idleSecondsMin", &NpcAi::idleSecondsMin)
        .field("idleSecondsMax", &NpcAi::idleSecondsMax)
        .field("stepHeight", &NpcAi::stepHeight)
        .field("dropHeight", &NpcAi::dropHeight)
        .field("attackRange", &NpcAi::attackRange)
        .field("attackDamage", &NpcAi::attackDamage)
        .field("attackCooldown", &NpcAi::attackCooldown)
        .field("healthBar", &NpcAi::healthBar)
        .field("useCombatText", &NpcAi::useCombatText)
        .field("combatText", &NpcAi::combatText)
        .field("combatTextParent", &NpcAi::combatTextParent)
        .field("combatTextSeconds", &NpcAi::combatTextSeconds)
        .field("hurtSound", &NpcAi::hurtSound)
        .field("attackSound", &NpcAi::attackSound)
        .field("deathSound", &NpcAi::deathSound)
        .field("speedParameter", &NpcAi::speedParameter)
        .field("attackTrigger", &NpcAi::attackTrigger)
        .field("hitTrigger", &NpcAi::hitTrigger)
        .field("deathTrigger", &NpcAi::deathTrigger)
        .property<Ref<SceneObject>>(
            "currentTarget", [](const NpcAi& ai) { return ai.target_; },
            [](NpcAi& ai, const Ref<SceneObject>& t) {
                // Goes through SetTarget() instead of writing target_, so a target assigned by way
                // of the registry restarts the attack cooldown too.
                if (t)
                    ai.SetTarget(*t);
                else
                    ai.ClearTarget();
            },
            FieldInfo::Role::State)
        .state("health", &NpcAi::health_)
        .state("dead", &NpcAi::dead_)
        .handler("ClearTarget", &NpcAi::ClearTarget)
        .handler("TakeDamage", &NpcAi::TakeDamage);
}

}  // namespace talon
