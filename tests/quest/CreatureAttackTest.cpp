// Creatures hunting the bird: attacks that land lower its health, and hiding the bird makes
// every creature drop it.
#include "CreatureLevel.h"

#include "player/PlayerHealth.h"

namespace talon::test {
namespace {

class CreatureAttackTest : public CreatureLevel {
protected:
    float health() { return bird().getComponent<PlayerHealth>()->currentHealth; }
};

TEST_F(CreatureAttackTest, ACreatureThatReachesTheBirdDamagesItAfterItsCooldown) {
    play(0);
    NpcAi& wolf = ai("Creatures/Wolf");
    wolf.object().setPosition(Vec3(6, 0, 0));
    // The returned time is not needed; the assertion below catches a wolf that found no target
    // within the second.
    runUntil([&] { return wolf.currentTarget() != nullptr; }, 1);
    ASSERT_EQ(wolf.currentTarget(), &bird());
    run(1.3f);
    EXPECT_EQ(health(), 100);
    EXPECT_LE(glm::distance(wolf.object().position(), bird().position()), wolf.attackRange + 0.1f);
    run(0.3f);
    EXPECT_NEAR(health(), 90, 1);
    run(1.5f);
    EXPECT_NEAR(health(), 80, 3);
}

TEST_F(CreatureAttackTest, HidingTheBirdMakesEveryCreatureDropItUntilItIsTaggedAgain) {
    play(0);
    NpcAi& wolf = ai("Creatures/Wolf");
    NpcAi& crow = ai("Creatures/Crow");
    wolf.object().setPosition(Vec3(6, 0, 0));
    crow.object().setPosition(Vec3(0, 2, 8));
    // The crow moves through its NavAgent, so the agent is placed together with the object.
    crow.navAgent()->Warp(Vec3(0, 2, 8));
    run(0.5f);
    ASSERT_EQ(wolf.currentTarget(), &bird());
    ASSERT_EQ(crow.currentTarget(), &bird());
    qm().TagPlayer(false);
    // No frame runs between this call and the two checks, so the targets must be dropped within
    // the call itself.
    EXPECT_EQ(wolf.currentTarget(), nullptr);
    EXPECT_EQ(crow.currentTarget(), nullptr);
    const float before = health();
    run(4);
    EXPECT_EQ(wolf.currentTarget(), nullptr);
    EXPECT_EQ(crow.currentTarget(), nullptr);
    // Health may rise in the meantime; only a loss would mean that a creature still attacks.
    EXPECT_GE(health(), before);
    qm().TagPlayer(true);
    run(0.5f);
    EXPECT_EQ(wolf.currentTarget(), &bird());
}

}  // namespace
}  // namespace talon::test
