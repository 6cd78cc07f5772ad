// How a creature picks, keeps and drops its target.
#include "CreatureScene.h"

namespace talon::test {
namespace {

using NpcAiTargetTest = CreatureScene;

// Places tagged and untagged objects around a creature and checks which one it holds after a
// direct `AcquireTarget` call or after its own timed looks. A held target is kept without checking
// its tag again, so tests clear it before they expect another choice. Waits are chosen around the
// interval between looks, so a change of target appears only once a new look is due.
TEST_F(NpcAiTargetTest, TheNearestObjectWithThePlayerTagWithinTheRadiusBecomesTheTarget) {
    NpcAi& wolf = creature(Vec3(0));
    wolf.detectionRadius = 10;
    SceneObject& far = bird(Vec3(9, 0, 0));
    SceneObject& near = bird(Vec3(0, 0, 6));
    // Nearer than both birds, so choosing by distance alone would pick it.
    box("Untagged", Vec3(1, 0, 0));
    frame();
    EXPECT_EQ(wolf.AcquireTarget(), &near);
    wolf.ClearTarget();
    near.setTag("Untagged");
    EXPECT_EQ(wolf.AcquireTarget(), &far);
    wolf.ClearTarget();
    // Half a metre outside the radius of 10, while its earlier place at 9 was inside.
    far.setPosition(Vec3(10.5f, 0, 0));
    EXPECT_EQ(wolf.AcquireTarget(), nullptr);
}

TEST_F(NpcAiTargetTest, TheTagLooksAreSpacedByTheScanInterval) {
    NpcAi& wolf = creature(Vec3(0));
    wolf.scanInterval = 0.5f;
    frame();
    // The bird appears just after the first frame's look found nothing, so it must wait for the
    // next one. At 0.44 s that look is not yet due; at 0.54 s the 0.5 s interval has passed.
    SceneObject& b = bird(Vec3(3, 0, 0));
    run(0.44f);
    EXPECT_EQ(wolf.currentTarget(), nullptr);
    run(0.1f);
    EXPECT_EQ(wolf.currentTarget(), &b);
}

TEST_F(NpcAiTargetTest, ADroppedTargetIsTakenAgainOnlyWhileItCarriesTheTag) {
    NpcAi& wolf = creature(Vec3(0));
    SceneObject& b = bird(Vec3(3, 0, 0));
    run(0.3f);
    ASSERT_EQ(wolf.currentTarget(), &b);
    // A held target stays whatever its tag becomes; the game clears it when it hides the bird.
    b.setTag("Untagged");
    run(0.5f);
    EXPECT_EQ(wolf.currentTarget(), &b);
    wolf.ClearTarget();
    // Longer than the 0.3 s that was enough to take the bird at the start, so the empty result
    // comes from the missing tag and not from a look still to come.
    run(0.5f);
    EXPECT_EQ(wolf.currentTarget(), nullptr);
    b.setTag("Player");
    run(0.3f);
    EXPECT_EQ(wolf.currentTarget(), &b);
}

TEST_F(NpcAiTargetTest, ADestroyedTargetReadsAsNone) {
    NpcAi& wolf = creature(Vec3(0));
    SceneObject& b = bird(Vec3(3, 0, 0));
    run(0.3f);
    ASSERT_EQ(wolf.currentTarget(), &b);
    engine.destroy(b);
    frame();
    // `b` refers to a destroyed object by now, so the check compares with null and does not touch
    // `b`.
    EXPECT_EQ(wolf.currentTarget(), nullptr);
}

}  // namespace
}  // namespace talon::test
