/*
 * Checks the zone events a PhysicsWorld reports when bodies overlap trigger shapes. Each test
 * builds its own world, places bodies, calls step and compares phases(world), which reads the
 * events of the last step, so results have to be checked before stepping again. A fresh overlap
 * gives Enter and Stay in one step, a continued one gives Stay alone, and separation gives Exit
 * without a Stay. Two parameterized suites run one test body over a table: which kinds of bodies
 * pair up, and how a pair ends when one side is removed.
 */
#include "PhysicsTestWorld.h"

#include <gtest/gtest.h>

namespace talon::test {
namespace {

using enum ZonePhase;
using Phases = std::vector<ZonePhase>;

TEST(ZoneEvents, KinematicMoverThroughTriggerEntersStaysThenExits) {
    PhysicsWorld world;
    const BodyId trigger = world.create(boxDef({0, 0, 0}, glm::vec3(1.0f), Motion::Static, true));
    const BodyId mover = world.create(sphereDef({-3, 0, 0}, 0.5f, Motion::Kinematic));

    // The box ends at x = 1 and the sphere's radius is 0.5, so they overlap while |x| is below
    // 1.5. At -1.4 the sphere reaches 0.1 m inside; at 3 it is clear again, and the last entry
    // shows that Exit is not repeated.
    const std::vector<std::pair<float, Phases>> path{{-3.0f, {}},    {-1.4f, {Enter, Stay}}, {0.0f, {Stay}},
                                                     {1.4f, {Stay}}, {3.0f, {Exit}},         {4.0f, {}}};
    for (const auto& [x, expected] : path) {
        world.setPose(mover, {x, 0, 0}, kIdentity);
        world.step(kStep);
        EXPECT_EQ(phases(world), expected) << "mover at x = " << x;
        for (const ZoneEvent& event : world.zoneEvents()) {
            EXPECT_EQ(event.trigger, trigger);
            EXPECT_EQ(event.other, mover);
        }
    }
}

// Poses take effect for zones only at the step, so a zone crossed between two steps leaves no
// trace.
TEST(ZoneEvents, OnlyTheLastPoseBeforeAStepCounts) {
    PhysicsWorld world;
    const BodyId trigger = world.create(boxDef({0, 0, 0}, glm::vec3(1.0f), Motion::Static, true));
    BodyId mover = world.create(sphereDef({-3, 0, 0}, 0.5f, Motion::Kinematic));
    // Settles the mover outside the zone first, so that later events can come only from the new
    // poses.
    world.step(kStep);

    world.setPose(mover, {0, 0, 0}, kIdentity);  // through the zone and out within one frame
    world.setPose(mover, {3, 0, 0}, kIdentity);
    world.step(kStep);
    EXPECT_EQ(phases(world), Phases{});

    world.setPose(trigger, {3, 0, 0}, kIdentity);  // a static zone moved onto the mover
    world.step(kStep);
    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // inside the braces.
    EXPECT_EQ(phases(world), (Phases{Enter, Stay}));

    // Moved, then destroyed before the step: the body taking its slot stays where it was made.
    world.setPose(mover, {3.2f, 0, 0}, kIdentity);
    world.destroy(mover);
    mover = world.create(sphereDef({-3, 0, 0}, 0.5f, Motion::Kinematic));
    world.step(kStep);
    // The zone now stands at x = 3, so a leftover pose of 3.2 applied to the new body would show
    // up here as Enter and Stay.
    EXPECT_EQ(phases(world), Phases{});
    EXPECT_EQ(world.position(mover), glm::vec3(-3, 0, 0));
}

TEST(ZoneEvents, NeedTrueShapeOverlapNotJustBounds) {
    PhysicsWorld world;
    world.create(boxDef({0, 0, 0}, glm::vec3(1.0f), Motion::Static, true));
    // Off the box's corner: the bounds overlap by 0.1 m on both axes, the sphere misses by 0.07 m.
    const BodyId mover = world.create(sphereDef({1.4f, 1.4f, 0}, 0.5f, Motion::Kinematic));
    // The sphere's centre is 0.4 m past the box's edge on both axes, about 0.566 m away
    // diagonally, which is more than its radius of 0.5.
    world.step(kStep);
    EXPECT_EQ(phases(world), Phases{});

    // 0.495 m from the box's edge: a hair inside, where a box's rounded margin would miss it.
    world.setPose(mover, {1.35f, 1.35f, 0}, kIdentity);
    world.step(kStep);
    EXPECT_EQ(phases(world), (Phases{Enter, Stay}));
}

// One combination of two overlapping bodies; the first is a box and the second a sphere.
struct PairCase {
    const char* name;
    Motion firstMotion;
    bool firstTrigger;
    Motion secondMotion;
    bool secondTrigger;
    // Expected to be true only when at least one body is a trigger and at least one is not static.
    bool events;
};

class ZonePairs : public testing::TestWithParam<PairCase> {};

TEST_P(ZonePairs, NeedATriggerAndARigidBody) {
    const PairCase& c = GetParam();
    // Without gravity the dynamic bodies do not fall away between the two steps.
    PhysicsWorld world({.gravity = glm::vec3(0.0f)});
    const BodyId first = world.create(boxDef({0, 0, 0}, glm::vec3(1.0f), c.firstMotion, c.firstTrigger));
    const BodyId second = world.create(sphereDef({0.5f, 0, 0}, 0.5f, c.secondMotion, c.secondTrigger));
    world.step(kStep);
    world.setPose(second, {0.6f, 0, 0}, kIdentity);  // a moved static body still pairs with no static body
    world.step(kStep);
    if (!c.events) {
        EXPECT_EQ(phases(world), Phases{});
        return;
    }
    // The first step already used up the Enter, so the second one reports a lone Stay even though
    // the sphere moved by 0.1 m.
    ASSERT_EQ(phases(world), Phases{Stay});
    const ZoneEvent& event = world.zoneEvents().front();
    // With two triggers the lower index is the trigger.
    EXPECT_EQ(event.trigger, c.firstTrigger ? first : second);
    EXPECT_EQ(event.other, c.firstTrigger ? second : first);
}

// The lambda turns each case's name into the test's suffix, so names must be unique and hold only
// characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Rules, ZonePairs,
                         testing::Values(PairCase{"StaticTriggerStaticSolid", Motion::Static, true, Motion::Static, false, false},
                                         PairCase{"StaticTriggerStaticTrigger", Motion::Static, true, Motion::Static, true, false},
                                         PairCase{"StaticTriggerKinematic", Motion::Static, true, Motion::Kinematic, false, true},
                                         PairCase{"StaticSolidKinematicTrigger", Motion::Static, false, Motion::Kinematic, true, true},
                                         PairCase{"StaticTriggerKinematicTrigger", Motion::Static, true, Motion::Kinematic, true, true},
                                         PairCase{"KinematicTriggerKinematic", Motion::Kinematic, true, Motion::Kinematic, false, true},
                                         PairCase{"KinematicSolidKinematicSolid", Motion::Kinematic, false, Motion::Kinematic, false,
                                                  false},
                                         PairCase{"StaticTriggerDynamic", Motion::Static, true, Motion::Dynamic, false, true},
                                         PairCase{"DynamicTriggerStaticSolid", Motion::Dynamic, true, Motion::Static, false, true}),
                         [](const testing::TestParamInfo<PairCase>& param) { return param.param.name; });

struct DropCase {
    const char* name;
    bool destroy;
    // Picks the body that leaves: the trigger if true, the mover otherwise.
    bool onTrigger;
};

class ZoneDrop : public testing::TestWithParam<DropCase> {};

// Removes one side of an established pair and steps once to see that no Exit follows, then brings
// a body back at the same place.
TEST_P(ZoneDrop, DisabledOrDestroyedPairEndsWithoutExit) {
    const DropCase& c = GetParam();
    PhysicsWorld world;
    const BodyId trigger = world.create(boxDef({0, 0, 0}, glm::vec3(1.0f), Motion::Static, true));
    const BodyId mover = world.create(sphereDef({0, 0, 0}, 0.5f, Motion::Kinematic));
    world.step(kStep);
    ASSERT_EQ(phases(world), (Phases{Enter, Stay}));

    const BodyId target = c.onTrigger ? trigger : mover;
    if (c.destroy)
        world.destroy(target);
    else
        world.setEnabled(target, false);
    world.step(kStep);
    EXPECT_EQ(phases(world), Phases{});

    if (c.destroy) {
        // A new body in the freed slot starts its own pair.
        world.create(c.onTrigger ? boxDef({0, 0, 0}, glm::vec3(1.0f), Motion::Static, true)
                                 : sphereDef({0, 0, 0}, 0.5f, Motion::Kinematic));
    } else {
        world.setEnabled(target, true);
    }
    // Enter comes again although nothing moved: the old pair was forgotten, not merely paused.
    world.step(kStep);
    EXPECT_EQ(phases(world), (Phases{Enter, Stay}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ZoneDrop,
                         testing::Values(DropCase{"DisableTrigger", false, true}, DropCase{"DisableOther", false, false},
                                         DropCase{"DestroyTrigger", true, true}, DropCase{"DestroyOther", true, false}),
                         [](const testing::TestParamInfo<DropCase>& param) { return param.param.name; });

TEST(ZoneEvents, IgnoredPairGivesNoEventsAndNoExit) {
    PhysicsWorld world;
    const BodyId trigger = world.create(boxDef({0, 0, 0}, glm::vec3(1.0f), Motion::Static, true));
    const BodyId mover = world.create(sphereDef({0, 0, 0}, 0.5f, Motion::Kinematic));
    world.step(kStep);
    ASSERT_EQ(phases(world), (Phases{Enter, Stay}));

    // The calls here name the two bodies in differing order on purpose, since ignoring a pair is
    // symmetric.
    world.ignorePair(mover, trigger);
    EXPECT_TRUE(world.isPairIgnored(trigger, mover));
    world.step(kStep);
    EXPECT_EQ(phases(world), Phases{});
    // Still inside the zone, so this checks that moving a body does not revive an ignored pair.
    world.setPose(mover, {0.2f, 0, 0}, kIdentity);
    world.step(kStep);
    EXPECT_EQ(phases(world), Phases{});

    // The shapes still overlap, so lifting the ignore starts the pair afresh with an Enter.
    world.ignorePair(trigger, mover, false);
    world.step(kStep);
    EXPECT_EQ(phases(world), (Phases{Enter, Stay}));
}

// The zones span x = -3 to -1 and 1 to 3. Jumping from one centre to the other leaves the left and
// enters the right within a single step, which exposes the order of the events.
TEST(ZoneEvents, ExitsComeBeforeEntersAndStaysSortedByTrigger) {
    PhysicsWorld world;
    const BodyId left = world.create(boxDef({-2, 0, 0}, glm::vec3(1.0f), Motion::Static, true));
    const BodyId right = world.create(boxDef({2, 0, 0}, glm::vec3(1.0f), Motion::Static, true));
    const BodyId mover = world.create(sphereDef({-2, 0, 0}, 1.0f, Motion::Kinematic));
    world.step(kStep);
    world.setPose(mover, {2, 0, 0}, kIdentity);
    world.step(kStep);
    ASSERT_EQ(phases(world), (Phases{Exit, Enter, Stay}));
    EXPECT_EQ(world.zoneEvents()[0].trigger, left);
    EXPECT_EQ(world.zoneEvents()[1].trigger, right);

    world.setPose(mover, {0, 0, 0}, kIdentity);  // touches both
    world.step(kStep);
    // At x = 0 the sphere of radius 1 just reaches the faces at -1 and 1, and such contact counts
    // as overlap. The left zone is new and gives Enter and Stay; the right one only continues with
    // Stay.
    ASSERT_EQ(phases(world), (Phases{Enter, Stay, Stay}));
    EXPECT_EQ(world.zoneEvents()[0].trigger, left);
    EXPECT_EQ(world.zoneEvents()[2].trigger, right);
}

// The crate starts at rest on the ground, whose top is at y = 0, inside a zone reaching from y =
// -1 to 3. It must go on raising Stay after it falls asleep.
TEST(ZoneEvents, SleepingBodyInsideTriggerKeepsStaying) {
    PhysicsWorld world;
    world.create(boxDef({0, -0.5f, 0}, {5, 0.5f, 5}));
    const BodyId zone = world.create(boxDef({0, 1, 0}, glm::vec3(2.0f), Motion::Static, true));
    const BodyId crate = world.create(boxDef({0, 0.5f, 0}, glm::vec3(0.5f), Motion::Dynamic));
    // 250 steps of 0.02 s give the crate 5 s to fall asleep. Even the first step ends in Stay, as
    // its Enter comes before it.
    for (int i = 0; i < 250; ++i) {
        world.step(kStep);
        ASSERT_FALSE(world.zoneEvents().empty()) << "step " << i;
        EXPECT_EQ(world.zoneEvents().back().phase, Stay) << "step " << i;
        EXPECT_EQ(world.zoneEvents().back().trigger, zone);
    }
    // Without this check the test could pass with a crate that never slept.
    EXPECT_TRUE(world.dynamicPoses().empty()) << "the crate should be asleep by now";
    EXPECT_NEAR(world.position(crate).y, 0.5f, 0.02f);
}

// The slab fills y = 1.9 to 2.1, so the ball of radius 0.5 overlaps it while its centre is between
// 2.6 and 1.4, on its way from 4 down to the ground.
TEST(ZoneEvents, DynamicBodyFallsThroughTriggerOntoGround) {
    PhysicsWorld world;
    world.create(boxDef({0, -0.5f, 0}, {5, 0.5f, 5}));
    const BodyId slab = world.create(boxDef({0, 2, 0}, {5, 0.1f, 5}, Motion::Static, true));
    const BodyId ball = world.create(sphereDef({0, 4, 0}, 0.5f, Motion::Dynamic));
    Phases seen;
    for (int i = 0; i < 100; ++i) {
        world.step(kStep);
        // Stays are left out because their number depends on how fast the ball falls; only the
        // order of Enter and Exit matters.
        for (const ZoneEvent& event : world.zoneEvents())
            if (event.phase != Stay && event.trigger == slab && event.other == ball) seen.push_back(event.phase);
        for (const ImpactEvent& impact : world.impactEvents()) EXPECT_NE(impact.a, slab);
    }
    EXPECT_EQ(seen, (Phases{Enter, Exit}));
    // Resting one radius above the ground shows that the slab did not hold the ball up.
    EXPECT_NEAR(world.position(ball).y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace talon::test
