// Wandering and chasing over the ground: a creature moving itself follows the ground under it,
// a flying one keeps its agent's base offset, and neither climbs on its kin or its prey.
#include "CreatureScene.h"

#include <algorithm>

namespace talon::test {
namespace {

using NpcAiMovementTest = CreatureScene;

// Lets creatures chase or wander over static boxes and reads their position after each frame,
// because a short climb or a step outside the radius would not show in the final position. A box's
// top is its centre height plus half its vertical size, and the expected heights come from that.
// Samples near a box's edges are left out where the ground under the creature changes. Chases
// begin with a bird placed inside the detection radius, and the tests then check where the
// creature ends up.
TEST_F(NpcAiMovementTest, AChasingCreatureFollowsTheGroundUpAStepAndStopsWithinAttackRange) {
    // Covers x from 8 to 12 with its top at 0.25 + 0.5 / 2 = 0.5, right across the straight path
    // to the bird.
    box("Step", Vec3(10, 0.25f, 0), Vec3(4, 0.5f, 10));
    NpcAi& wolf = creature(Vec3(0));
    wolf.detectionRadius = 30;
    SceneObject& b = bird(Vec3(20, 0.25f, 0));
    float highest = 0;
    for (int i = 0; i < 400; ++i) {
        frame();
        highest = std::max(highest, wolf.object().position().y);
        // Looks at x from 8.5 to 11.5, half a metre inside each edge, where the wolf must be fully
        // up on the step.
        if (std::abs(wolf.object().position().x - 10) < 1.5f) {
            EXPECT_NEAR(wolf.object().position().y, 0.5f, 0.02f);
        }
    }
    EXPECT_NEAR(highest, 0.5f, 0.02f);
    const Vec3 end = wolf.object().position();
    EXPECT_NEAR(end.y, 0, 0.02f);
    EXPECT_LE(glm::distance(end, b.position()), wolf.attackRange + 0.02f);
    // The lower bound shows that the wolf stops on reaching its range and does not run on into the
    // bird.
    EXPECT_GT(glm::distance(end, b.position()), wolf.attackRange - 0.2f);
}

// The hare's box covers x from 4 to 6 on the wolf's path and is 0.5 m high, like the step that a
// creature does climb. The wolf must stay at ground height and still get past x = 9, so the box
// may neither lift it nor block it.
TEST_F(NpcAiMovementTest, AChasingCreatureDoesNotClimbOnAnotherCreatureInItsWay) {
    NpcAi& wolf = creature(Vec3(0));
    NpcAi& lying = creature(Vec3(5, 0.25f, 0), "Hare");
    // A zero radius keeps the hare from chasing the bird, so it stays in the wolf's way.
    lying.detectionRadius = 0;
    lying.object().addComponent<BoxCollider>().setSize(Vec3(2, 0.5f, 2));
    bird(Vec3(12, 0.25f, 0));
    float highest = 0;
    for (int i = 0; i < 300; ++i) {
        frame();
        highest = std::max(highest, wolf.object().position().y);
    }
    EXPECT_NEAR(highest, 0, 0.02f);
    EXPECT_GT(wolf.object().position().x, 9);
}

TEST_F(NpcAiMovementTest, AFlyingCreatureKeepsItsBaseOffsetAboveTheGroundWhileChasing) {
    // Covers x from 5 to 7 with its top at y = 1, so the crow should fly at 1 + 3 = 4 over it and
    // at 3 elsewhere.
    box("Rock", Vec3(6, 0.5f, 0), Vec3(2, 1, 6));
    NpcAi& crow = flyer(Vec3(0, 3, 0), 3);
    SceneObject& b = bird(Vec3(14, 3, 0));
    for (int i = 0; i < 300; ++i) {
        frame();
        const Vec3 p = crow.object().position();
        const float ground = std::abs(p.x - 6) < 0.9f ? 1.0f : 0.0f;
        // Skips samples within 0.2 m of either edge of the rock. At x = 5.1 the sum is |0.9 - 1| =
        // 0.1 and the sample is skipped; at x = 6.5 it is |0.5 - 1| = 0.5 and the height is
        // checked. The 0.9 m limit above lies inside the skipped band, so its exact value does not
        // matter.
        if (std::abs(std::abs(p.x - 6) - 1) > 0.2f) {
            EXPECT_NEAR(p.y, ground + 3, 0.02f) << "at x " << p.x;
        }
    }
    EXPECT_LE(glm::distance(crow.object().position(), b.position()), crow.attackRange + 0.25f);
}

// A flyer placed on the ground (or above its height) finds the ground under it from where it
// was placed and takes its height at once.
TEST_F(NpcAiMovementTest, AFlyingCreaturePlacedOffItsHeightRisesOrSinksToItsOffset) {
    for (const float placedAt : {0.0f, 1.0f, 7.0f}) {
        // The start height also sets x, so the three crows stand at x = 0, 10 and 70, clear of
        // each other. They start 2.5 m too low, 1.5 m too low and 4.5 m too high.
        NpcAi& crow = flyer(Vec3(placedAt * 10, placedAt, 20), 2.5f);
        frame();
        EXPECT_NEAR(crow.object().position().y, 2.5f, 0.01f) << "placed at " << placedAt;
        EXPECT_NEAR(crow.object().getComponent<NavAgent>()->groundHeight(), 0.0f, 0.01f) << "placed at " << placedAt;
    }
}

TEST_F(NpcAiMovementTest, AWanderingCreatureStandsFirstAndNeverLeavesItsRadius) {
    NpcAi& deer = creature(Vec3(3, 0, 3), "Deer");
    deer.wanderRadius = 5;
    deer.walkSpeed = 3;
    deer.idleSecondsMin = 0.5f;
    deer.idleSecondsMax = 1;
    const Vec3 home = deer.object().position();
    // 24 frames, just short of the 0.5 s minimum stand, so the deer must still be exactly at home.
    run(0.48f);
    EXPECT_EQ(deer.object().position(), home);
    float farthest = 0;
    Vec3 last = home;
    int moves = 0;
    // 2000 frames are 40 s, enough for many stands of at most one second and the walks between
    // them.
    for (int i = 0; i < 2000; ++i) {
        frame();
        const Vec3 p = deer.object().position();
        farthest = std::max(farthest, flatDistance(p, home));
        if (p != last) ++moves;
        last = p;
        EXPECT_NEAR(p.y, 0, 0.02f);
    }
    EXPECT_LE(farthest, 5 + 0.02f);
    // Without this a deer that never walked would pass the radius check.
    EXPECT_GT(farthest, 1);
    // Walks alternate with stands.
    EXPECT_GT(moves, 100);
    EXPECT_LT(moves, 1900);
}

TEST_F(NpcAiMovementTest, ACreatureWhoseTargetIsClearedStopsChasing) {
    NpcAi& wolf = creature(Vec3(0));
    bird(Vec3(15, 0.25f, 0));
    run(1);
    const float x = wolf.object().position().x;
    // Proves that the chase was under way before it is stopped.
    ASSERT_GT(x, 2);
    // Must come before the target is cleared, or the next look would take the bird again and the
    // chase would go on.
    wolf.detectionRadius = 0;
    wolf.ClearTarget();
    run(1);
    EXPECT_NEAR(wolf.object().position().x, x, 0.11f);
}

// Three rival eagles setting off one behind the other after the same bird: they end round it,
// each in reach of it and apart from the others, not stacked into one point in the air; two
// starting at one point part too.
TEST_F(NpcAiMovementTest, CreaturesChasingOneTargetKeepApart) {
    SceneObject& b = bird(Vec3(0, 3, 0));
    std::vector<NpcAi*> rivals{&flyer(Vec3(-12, 3, 0), 3), &flyer(Vec3(-12.3f, 3, 0.1f), 3), &flyer(Vec3(-12.6f, 3, -0.1f), 3),
                               &flyer(Vec3(-12.6f, 3, -0.1f), 3)};
    run(8);
    for (std::size_t i = 0; i < rivals.size(); ++i) {
        const Vec3 at = rivals[i]->object().position();
        EXPECT_LE(glm::distance(at, b.position()), rivals[i]->attackRange + 0.5f) << "rival " << i;
        EXPECT_NEAR(at.y, 3, 0.02f) << "rival " << i;
        for (std::size_t j = i + 1; j < rivals.size(); ++j)
            EXPECT_GE(flatDistance(at, rivals[j]->object().position()), rivals[i]->personalSpace * 0.9f) << "rivals " << i << " and " << j;
    }
}

// A wolf running straight up behind another (one walking by its agent, one by itself) slides
// round it into reach of the bird, instead of being held back or shoving the other onto the bird.
TEST_F(NpcAiMovementTest, ACreatureRunningUpBehindAnotherGetsRoundItIntoReach) {
    SceneObject& b = bird(Vec3(0, 0.25f, 0));
    NpcAi& first = creature(Vec3(0, 0, 6));
    first.object().addComponent<NavAgent>();
    NpcAi& behind = creature(Vec3(0, 0, 9));
    run(6);
    for (NpcAi* wolf : {&first, &behind}) {
        const float d = flatDistance(wolf->object().position(), b.position());
        EXPECT_LE(d, wolf->attackRange + 0.3f) << wolf->object().name();
        EXPECT_GE(d, 1) << wolf->object().name() << " was not pushed onto the bird";
    }
    EXPECT_GE(flatDistance(first.object().position(), behind.object().position()), first.personalSpace * 0.9f);
}

}  // namespace
}  // namespace talon::test
