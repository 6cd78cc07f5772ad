// The level's death of a creature: the sinking of a flying one, the order and waits of the
// steps, the body's tag, and the kill that counts only if the body is still there.
#include "CreatureLevel.h"

#include "platform/audio/AudioSource.h"
#include "platform/packages/MinimapItem.h"
#include "platform/packages/NavAgent.h"
#include "platform/packages/NpcHealthBar.h"

#include <vector>

namespace talon::test {
namespace {

using CreatureDeathTest = CreatureLevel;

TEST_F(CreatureDeathTest, AFlyingCreatureSinksHalfAUnitEveryTwentiethOfASecondBeforeItsBodyTurnsDead) {
    play(0);
    NpcAi& crow = ai("Creatures/Crow");
    NavAgent& agent = *crow.navAgent();
    ASSERT_FLOAT_EQ(agent.baseOffset, 2);
    crow.Damage(100, NpcAi::AttackerKind::Player);
    // The first sample is taken after the damage and is expected to be 1.5, not 2: the first half
    // unit is lost within the `Damage` call itself.
    std::vector<float> offsets{agent.baseOffset};
    std::vector<float> times{Time::time()};
    while (agent.enabled() && times.size() < 20) {
        frame();
        if (agent.baseOffset != offsets.back()) {
            offsets.push_back(agent.baseOffset);
            times.push_back(Time::time());
        }
        // The body keeps its "Respawn" tag for as long as it sinks; "Dead" comes half a second
        // after the agent goes off.
        EXPECT_EQ(crow.object().tag(), "Respawn");
    }
    EXPECT_EQ(offsets, (std::vector<float>{1.5f, 1.0f, 0.5f, 0.0f}));
    for (std::size_t i = 1; i < times.size(); ++i) {
        // A step waits 0.05 s but can end only on a frame, so it may come slightly late, up to
        // 0.06 s. The small extra term absorbs float rounding.
        EXPECT_GE(times[i] - times[i - 1], 0.05f - 1e-4f);
        EXPECT_LE(times[i] - times[i - 1], 0.06f + 1e-4f);
    }
    EXPECT_FALSE(agent.enabled());
    EXPECT_NEAR(crow.object().position().y, 0, 0.05f);
    const float dead = runUntil([&] { return crow.object().tag() == "Dead"; }, 2);
    EXPECT_NEAR(dead, 0.5f, 0.03f);
}

TEST_F(CreatureDeathTest, TheStepsRunInOrderWithTheirWaitsAndTheKillCountsFiveSecondsAfterDeath) {
    play(0, 100);
    NpcAi& wolf = ai("Creatures/Wolf");
    SceneObject& body = wolf.object();
    MinimapItem& marker = *body.getComponent<MinimapItem>();
    ASSERT_NE(marker.map(), nullptr);
    // A Ref turns false once its object is destroyed, which lets the end of the test check that
    // the health bar is gone.
    Ref<SceneObject> bar(&wolf.healthBar->object());
    wolf.TakeDamage(40);
    run(0.5f);
    // 40 + 80 is more than the wolf's 100 health, so this second hit kills it and starts the waits
    // measured below.
    wolf.TakeDamage(80);
    EXPECT_TRUE(wolf.isDead());
    EXPECT_TRUE(wolf.healthBar->isFading());

    // The waits add up from death: the tag at 0.5 s, the minimap marker gone at 2.5 s, the sound
    // off at 4.5 s, and the kill counted at 5.0 s as the NpcAi switches off. Each `runUntil`
    // measures from the end of the one before, so the checks cannot be reordered.
    EXPECT_NEAR(runUntil([&] { return body.compareTag("Dead"); }, 1), 0.5f, 0.03f);
    EXPECT_NE(marker.map(), nullptr);
    EXPECT_NEAR(runUntil([&] { return marker.map() == nullptr; }, 3), 2, 0.03f);
    EXPECT_TRUE(body.getComponent<AudioSource>()->enabled());
    EXPECT_NEAR(runUntil([&] { return !body.getComponent<AudioSource>()->enabled(); }, 3), 2, 0.03f);
    EXPECT_TRUE(wolf.enabled());
    EXPECT_EQ(qm().enemyDead, 0);
    EXPECT_NEAR(runUntil([&] { return !wolf.enabled(); }, 1), 0.5f, 0.03f);

    EXPECT_EQ(qm().enemyDead, 1);
    EXPECT_EQ(qm().currentScore, 150);
    // The 100 coins the level started with plus 150 for the kill.
    EXPECT_EQ(coins(), 250);
    EXPECT_EQ(object("Canvas/CoinLabel").getComponent<Text>()->text, "250");
    EXPECT_EQ(narration.back(), "Kill counted: Wolf (+150 coins)");
    frame();
    EXPECT_FALSE(bar);
    EXPECT_TRUE(body.activeInHierarchy());
}

struct MealCase {
    float afterDead;  ///< seconds between the body turning "Dead" and the first bite
    // Kills expected in the end, 0 or 1; it also sets how many 150-coin payments are expected.
    int kills;
};

class EatenBodies : public CreatureDeathTest, public ::testing::WithParamInterface<MealCase> {};

// A kill counts 4.5 s after the body turns "Dead", and the meal is over within 3.1 s. Bitten at
// once, the body is gone by 3.1 s and the kill is lost; bitten after 2 s, it lasts past 4.5 s and
// the kill counts.
TEST_P(EatenBodies, ABodyEatenBeforeTheKillCountsIsNeverCounted) {
    play(0);
    NpcAi& wolf = ai("Creatures/Wolf");
    Ref<SceneObject> body(&wolf.object());
    wolf.TakeDamage(100);
    runUntil([&] { return body->compareTag("Dead"); }, 1);
    run(GetParam().afterDead);
    moveBird(body->position());
    tap("E");
    ASSERT_TRUE(gp().Action);
    run(3.1f);
    EXPECT_FALSE(body);
    EXPECT_EQ(GamePlay::EatCount, 1);
    // Goes on well past the moment the kill would count, so a late count would show up in the
    // first case as well.
    run(3);
    EXPECT_EQ(qm().enemyDead, GetParam().kills);
    // The meal pays 50 in both cases, which gives 50 coins without the kill and 200 with it.
    EXPECT_EQ(coins(), 50 + 150 * GetParam().kills);
}

INSTANTIATE_TEST_SUITE_P(Meals, EatenBodies, ::testing::Values(MealCase{0, 0}, MealCase{2, 1}));

}  // namespace
}  // namespace talon::test
