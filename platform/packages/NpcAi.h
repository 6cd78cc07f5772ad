#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

#include <functional>
#include <memory>
#include <string>

namespace talon {

class Animator;
class AudioSource;
class MinimapItem;
class NavAgent;
class NpcHealthBar;

/// The NPC AI package's creature brain, on every creature it drives.
///
/// Target: the nearest active object tagged `playerTag` within `detectionRadius`, looked for
/// every `scanInterval` while the creature has none. A target it holds stays until cleared (or
/// destroyed), whatever its tag becomes, which is why the game clears the targets when it hides
/// the player.
///
/// Movement: without a target the creature idles for a while, then walks to a random point
/// within `wanderRadius` of where it began, and so on; with one it runs at it until it is within
/// `attackRange`. A creature with an enabled NavAgent is moved by the agent (flying creatures
/// keep its base offset above the ground); one without moves itself kinematically along the
/// ground found by a ray under it.
///
/// Attack: within `attackRange` of its target, an attack lands every `attackCooldown` seconds,
/// the first one a cooldown after the target was taken; each hands `attackDamage` to the attack
/// handler that the game installs (setAttackHandler).
///
/// Health: `Damage` lowers `health`, shows the health bar and the combat text and plays the
/// hurt sound; a creature hurt by the player turns on it. When health runs out the creature
/// stops, drops its target and runs the death routine the game installs (setDeathRoutine), or
/// the package's own: agent off, health bar faded, combat text and minimap marker gone, AI off.
class NpcAi : public Behaviour {
public:
    /// Who dealt damage, in the package's order.
    enum class AttackerKind { Player = 0, AiCreature = 1, NonAiTarget = 2 };

    /// Runs when a creature's health runs out; the routine is owned by the creature's AI and so
    /// ends with the creature's object.
    using DeathRoutine = std::function<Routine(NpcAi& dying)>;
    /// Receives every attack that lands: the attacking creature, its target and the damage.
    using AttackHandler = std::function<void(NpcAi& attacker, SceneObject& target, int damage)>;

    // Target.
    /// Tag of the objects the creature hunts.
    std::string playerTag = "Player";
    /// Metres within which a huntable object is noticed.
    float detectionRadius = 20;
    /// Metres within which a creature hurt by the player looks for it, when it has no target.
    float alertRadius = 50;
    /// Seconds of game time between looks for a target while the creature has none.
    float scanInterval = 0.25f;

    // Health.
    /// Health points at the start.
    int maxHealth = 100;

    // Movement.
    /// Metres around its starting point within which the creature wanders.
    float wanderRadius = 10;
    /// Metres per second while wandering.
    float walkSpeed = 1.5f;
    /// Metres per second while chasing.
    float runSpeed = 5;
    /// Seconds of game time the creature stands between two walks (drawn between the two).
    float idleSecondsMin = 2;
    float idleSecondsMax = 5;
    /// Metres above its current height the creature looks for ground when moving itself.
    float stepHeight = 1;
    /// Metres below its current height it looks for ground.
    float dropHeight = 5;

    // Attack.
    /// Metres from the target within which attacks land.
    float attackRange = 2;
    /// Health points an attack takes; 0 or less (the default, for prey): the creature never
    /// attacks. The content gives its hunters their damage.
    int attackDamage = 0;
    /// Seconds of game time between attacks.
    float attackCooldown = 1.5f;
    /// Metres a chasing creature keeps, along the ground, from every other creature of its tag
    /// chasing the same target, so that they close in around it instead of on one point; 0
    /// lets them stack.
    float personalSpace = 1.5f;

    // Presentation (each optional).
    /// The creature's health bar.
    Ref<NpcHealthBar> healthBar;
    /// Whether damage shows as floating combat text.
    bool useCombatText = true;
    /// The combat-text label, and the object shown and hidden around it (default: the label's).
    Ref<Text> combatText;
    Ref<SceneObject> combatTextParent;
    /// Seconds of game time a combat text stays.
    float combatTextSeconds = 1;
    /// Sounds played once on the creature's AudioSource.
    std::shared_ptr<AudioClip> hurtSound;
    std::shared_ptr<AudioClip> attackSound;
    std::shared_ptr<AudioClip> deathSound;
    /// Parameters of the creature's Animator; "" leaves the animator alone.
    std::string speedParameter;
    std::string attackTrigger;
    std::string hitTrigger;
    std::string deathTrigger;

    // Target.
    /// The object the creature is after, or nullptr.
    SceneObject* currentTarget() const { return target_.get(); }
    /// Makes `target` the current target.
    void SetTarget(SceneObject& target);
    /// Drops the current target.
    void ClearTarget();
    /// When there is no target: takes the nearest active object tagged `playerTag` within
    /// `detectionRadius`, if any. Returns the current target.
    SceneObject* AcquireTarget();

    // Health.
    /// Takes `amount` health points (nothing for 0 or less, or once dead).
    void Damage(int amount, AttackerKind attacker);
    /// Damage dealt by the player, for buttons and scenarios.
    void TakeDamage(int amount);
    int health() const { return health_; }
    /// Health ran out; the death routine has started.
    bool isDead() const { return dead_; }
    /// Makes a pooled creature whole again: full health, alive, its tag, AI, agent, audio and
    /// animator back on, no target, wandering around where it is now.
    void Respawn();

    // Parts of the creature the death routines use (nullptr when absent).
    NavAgent* navAgent() const;
    AudioSource* audioSource() const;
    Animator* animator() const;
    MinimapItem* minimapMarker() const;
    /// The object shown for combat text, or nullptr without one.
    SceneObject* combatTextObject() const;

    /// Installs the game's death routine (empty: the package's own).
    static void setDeathRoutine(DeathRoutine routine);
    /// Installs where landed attacks go (empty: nowhere).
    static void setAttackHandler(AttackHandler handler);

    void OnCreate() override;
    void OnBegin() override;
    void OnFrame() override;

    static void Register();

private:
    enum class Mode { Idle, Walk, Chase };
    Routine packageDeath();
    void die();
    void scanForTarget(float dt);
    void chase(SceneObject& target, float dt);
    void wander(float dt);
    void moveTowards(Vec3 goal, float speed, float dt);
    /// Steps away from the fellow hunters closer than `personalSpace`, at most at `runSpeed`.
    void keepApart(float dt);
    void stop();
    void attack(SceneObject& target);
    void showCombatText(int amount);
    void playOnce(const std::shared_ptr<AudioClip>& clip);
    void trigger(const std::string& parameter);
    void setSpeed(float speed);
    float idleSeconds() const;

    Ref<SceneObject> target_;
    float sinceScan_ = 0;
    int health_ = 100;
    bool dead_ = false;
    Mode mode_ = Mode::Idle;
    float idleLeft_ = 0;
    Vec3 home_{0.0f};
    Vec3 goal_{0.0f};
    float sinceAttack_ = 0;
    std::string aliveTag_;
    float agentOffset_ = 0;
    TimerId combatTextTimer_ = 0;
};

}  // namespace talon
