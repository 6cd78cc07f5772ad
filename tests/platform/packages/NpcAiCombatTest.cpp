// Attacks, damage and death of a creature.
#include "CreatureScene.h"

#include "platform/packages/MinimapItem.h"
#include "platform/packages/NpcHealthBar.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

#include <vector>

namespace talon::test {
namespace {

// Sets creatures against birds, runs the scene frame by frame and checks which attacks land, how
// damage changes health and display, and what happens at death. The fixture installs a shared
// attack handler that appends a record with the time, the target and the damage to `hits`, and the
// tests read those records afterwards. A test that expects attacks sets `attackerObject` before it
// runs frames, because the handler compares the attacker with it. Damage is dealt by direct calls,
// so its first effects can be checked before another frame runs.
struct Hit {
    float at;
    SceneObject* target;
    int damage;
};

class NpcAiCombatTest : public CreatureScene {
protected:
    NpcAiCombatTest() {
        NpcAi::setAttackHandler([this](NpcAi& attacker, SceneObject& target, int damage) {
            EXPECT_EQ(&attacker.object(), attackerObject);
            hits.push_back({Time::time(), &target, damage});
        });
    }
    // The attack handler captures `this` and the handlers are static, so both are emptied here.
    // This body runs before the base destructor unloads the scene and before `hits` is destroyed,
    // so a later call cannot reach a dead fixture.
    ~NpcAiCombatTest() override {
        NpcAi::setAttackHandler({});
        NpcAi::setDeathRoutine({});
    }
    /// A health bar (hidden canvas with a fill image) and a combat text on the creature.
    void dress(NpcAi& ai) {
        SceneObject& bar = engine.createObject("Bar");
        bar.setParent(&ai.object());
        bar.addComponent<Canvas>();
        auto& fill = bar.addComponent<UiImage>();
        auto& health = bar.addComponent<NpcHealthBar>();
        health.fill = &fill;
        bar.setActive(false);
        ai.healthBar = &health;
        SceneObject& texts = engine.createObject("Texts");
        texts.setParent(&ai.object());
        SceneObject& label = engine.createObject("Label");
        label.setParent(&texts);
        ai.combatText = &label.addComponent<Text>();
        ai.combatTextParent = &texts;
        texts.setActive(false);
    }

    SceneObject* attackerObject = nullptr;
    std::vector<Hit> hits;
};

// The cooldown counts from taking the target, so the first hit is not immediate. With 1.5 s
// between hits they fall about 1.5, 3.0 and 4.5 s after `taken`, and the run ends 4.6 s after it,
// which gives three.
TEST_F(NpcAiCombatTest, AttacksLandACooldownAfterTheTargetIsTakenAndThenEveryCooldown) {
    NpcAi& wolf = creature(Vec3(0));
    attackerObject = &wolf.object();
    wolf.attackDamage = 7;
    SceneObject& b = bird(Vec3(1.5f, 0.25f, 0));
    run(0.3f);
    ASSERT_EQ(wolf.currentTarget(), &b);
    const float taken = Time::time();
    // Ends 0.1 s before the first cooldown is over, so an attack made on sight would show up here.
    run(1.4f);
    EXPECT_TRUE(hits.empty());
    run(3.2f);
    ASSERT_EQ(hits.size(), 3u);
    for (const Hit& h : hits) {
        EXPECT_EQ(h.target, &b);
        EXPECT_EQ(h.damage, 7);
    }
    // The wider tolerance covers `taken` being read at the end of the 0.3 s run, not at the exact
    // frame of the acquisition. The gap between two hits needs just over one frame of slack.
    EXPECT_NEAR(hits[0].at - taken, 1.5f, 0.05f);
    EXPECT_NEAR(hits[1].at - hits[0].at, 1.5f, 0.03f);
}

// Each creature misses one condition: the wolf has damage but its bird is 8 m up, the deer stands
// 1 m from its bird but has no damage. Both must hold a target at the end, or the empty `hits`
// would prove nothing.
TEST_F(NpcAiCombatTest, NoAttackLandsOutOfReachOrWithoutAttackDamage) {
    NpcAi& wolf = creature(Vec3(0));
    attackerObject = &wolf.object();
    wolf.attackDamage = 10;
    bird(Vec3(0, 8, 0));  // flying over the wolf: found, never reached
    NpcAi& deer = creature(Vec3(30, 0, 0), "Deer");
    deer.attackDamage = 0;
    bird(Vec3(31, 0.25f, 0));
    run(5);
    EXPECT_NE(wolf.currentTarget(), nullptr);
    EXPECT_NE(deer.currentTarget(), nullptr);
    EXPECT_TRUE(hits.empty());
}

TEST_F(NpcAiCombatTest, DamageLowersHealthAndShowsTheBarAndTheCombatText) {
    NpcAi& wolf = creature(Vec3(0));
    dress(wolf);
    frame();
    wolf.Damage(30, NpcAi::AttackerKind::AiCreature);
    EXPECT_EQ(wolf.health(), 70);
    EXPECT_TRUE(wolf.healthBar->isShowing());
    // The fill is the share of health left: 100 - 30 = 70, and 70 / 100 = 0.7.
    EXPECT_FLOAT_EQ(wolf.healthBar->fill->fillAmount(), 0.7f);
    EXPECT_TRUE(wolf.combatTextParent->activeSelf());
    EXPECT_EQ(wolf.combatText->text, "-30");
    run(1.1f);
    EXPECT_FALSE(wolf.combatTextParent->activeSelf());

    // The text has just been hidden, so if it came back that would reveal a hit of zero or less
    // being processed. Plain subtraction of -5 would also raise health to 75.
    for (int nothing : {0, -5}) wolf.Damage(nothing, NpcAi::AttackerKind::Player);
    EXPECT_EQ(wolf.health(), 70);
    EXPECT_FALSE(wolf.combatTextParent->activeSelf());
}

// The bird stands 30 m away with a radius of 10, so ordinary looks miss it. Hits of the other two
// kinds leave the wolf without a target, and the player's hit finds the bird at once, with no
// frame in between.
TEST_F(NpcAiCombatTest, ACreatureHurtByThePlayerTurnsOnItFromBeyondItsDetectionRadius) {
    NpcAi& wolf = creature(Vec3(0));
    wolf.detectionRadius = 10;
    SceneObject& b = bird(Vec3(30, 0.25f, 0));
    run(0.5f);
    ASSERT_EQ(wolf.currentTarget(), nullptr);
    wolf.Damage(5, NpcAi::AttackerKind::AiCreature);
    wolf.Damage(5, NpcAi::AttackerKind::NonAiTarget);
    EXPECT_EQ(wolf.currentTarget(), nullptr);
    wolf.Damage(5, NpcAi::AttackerKind::Player);
    EXPECT_EQ(wolf.currentTarget(), &b);
    // The wider search must not be made by leaving the radius enlarged, or later looks would reach
    // too far as well.
    EXPECT_EQ(wolf.detectionRadius, 10);
}

TEST_F(NpcAiCombatTest, WithoutAGameRoutineADeadCreatureStopsFadesItsBarLosesItsMarkerAndItsAi) {
    NpcAi& wolf = flyer(Vec3(0, 2, 0), 2);
    dress(wolf);
    auto& marker = wolf.object().addComponent<MinimapItem>();
    SceneObject& b = bird(Vec3(10, 2, 0));
    run(0.3f);
    // The creature must be chasing when it dies, so that the dropped target and the disabled agent
    // below are real changes.
    ASSERT_EQ(wolf.currentTarget(), &b);
    wolf.Damage(60, NpcAi::AttackerKind::Player);
    // The two hits add up to 120 against 100 health, so this also checks that health stops at 0
    // and does not reach -20.
    wolf.Damage(60, NpcAi::AttackerKind::Player);
    EXPECT_EQ(wolf.health(), 0);
    EXPECT_TRUE(wolf.isDead());
    EXPECT_EQ(wolf.currentTarget(), nullptr);
    EXPECT_FALSE(wolf.navAgent()->enabled());
    EXPECT_FALSE(wolf.enabled());
    EXPECT_TRUE(wolf.healthBar->isFading());
    EXPECT_FALSE(wolf.combatTextParent->activeSelf());
    EXPECT_EQ(marker.map(), nullptr);
    // Taken right after death with the bird still 10 m away, so any leftover chase or agent
    // movement in the next two seconds would change it.
    const Vec3 at = wolf.object().position();
    wolf.Damage(10, NpcAi::AttackerKind::Player);
    EXPECT_EQ(wolf.health(), 0);
    run(2);
    EXPECT_EQ(wolf.object().position(), at);
    // The fade has to finish and hide the bar even though the creature's own component is disabled
    // by then.
    EXPECT_FALSE(wolf.healthBar->object().activeSelf());
}

TEST_F(NpcAiCombatTest, TheGamesDeathRoutineRunsInsteadOnTheDyingCreature) {
    std::vector<std::string> steps;
    // A lambda coroutine reads its captures through the closure, also after `co_await`, so the
    // routine stays installed until "end" has been recorded. The fixture's destructor removes it
    // after the test body.
    NpcAi::setDeathRoutine([&steps](NpcAi& dying) -> Routine {
        steps.push_back("start " + dying.object().name());
        co_await WaitSeconds{1};
        steps.push_back("end");
    });
    NpcAi& wolf = creature(Vec3(0));
    frame();
    wolf.Damage(100, NpcAi::AttackerKind::Player);
    // No frame has run since the hit, so the routine's first part must run inside `Damage`, up to
    // its first wait.
    EXPECT_EQ(steps, (std::vector<std::string>{"start Wolf"}));
    // The default death disables the component, so an enabled one shows that the routine replaced
    // that ending and was not added to it.
    EXPECT_TRUE(wolf.enabled());
    run(1.1f);
    EXPECT_EQ(steps, (std::vector<std::string>{"start Wolf", "end"}));
}

}  // namespace
}  // namespace talon::test
