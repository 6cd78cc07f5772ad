/*
 * Steps a bare PhysicsWorld at 0.02 s and checks what simulation reports: poses of moving bodies,
 * impact events, velocities and the effect of motion changes. Events and dynamic poses are read
 * after each step, because they describe that step, and the tests add them up over the loop.
 * Expected numbers come from free fall or constant speed over the number of steps.
 */
#include "PhysicsTestWorld.h"

#include <cmath>
#include <gtest/gtest.h>

namespace talon::test {
namespace {

// Counts the impacts of the last step between two bodies. The pair is matched in both orders, so
// callers need not know which body ends up as a and which as b.
int impactsBetween(const PhysicsWorld& world, BodyId x, BodyId y) {
    int count = 0;
    for (const ImpactEvent& impact : world.impactEvents())
        if ((impact.a == x && impact.b == y) || (impact.a == y && impact.b == x)) ++count;
    return count;
}

TEST(Dynamics, FallingBodyLandsOnStaticBoxWithOneImpact) {
    PhysicsWorld world;
    const BodyId ground = world.create(boxDef({0, -0.5f, 0}, {5, 0.5f, 5}));
    BodyDef def = sphereDef({0, 5, 0}, 0.5f, Motion::Dynamic);
    def.userData = 42;
    const BodyId ball = world.create(def);

    int impacts = 0;
    bool reportedWhileFalling = false;
    // 250 steps are 5 s. The 4.5 m fall takes just under 1 s, which leaves the ball time to settle
    // and fall asleep before the checks after the loop.
    for (int i = 0; i < 250; ++i) {
        world.step(kStep);
        for (const BodyPose& pose : world.dynamicPoses()) {
            ASSERT_EQ(pose.body, ball);
            EXPECT_EQ(pose.userData, 42u);
            EXPECT_EQ(pose.position, world.position(ball));
            reportedWhileFalling = true;
        }
        if (impactsBetween(world, ground, ball) == 0) continue;
        ++impacts;
        // The world holds just these two bodies, so the first event is the one that was counted.
        const ImpactEvent& impact = world.impactEvents().front();
        EXPECT_EQ(impact.a, ground);  // the lower index
        // From b (the ball) toward a (the ground), at the top of the ground.
        EXPECT_NEAR(impact.normal.y, -1.0f, 1e-3f);
        EXPECT_NEAR(impact.point.y, 0.0f, 0.2f);
        EXPECT_NEAR(impact.point.x, 0.0f, 1e-3f);
        // Dropped 4.5 m: about sqrt(2 g h) = 9.4 m/s.
        EXPECT_NEAR(impact.relativeSpeed, std::sqrt(2.0f * 9.81f * 4.5f), 0.5f);
    }
    EXPECT_EQ(impacts, 1);
    EXPECT_TRUE(reportedWhileFalling);
    EXPECT_NEAR(world.position(ball).y, 0.5f, 0.02f);
    EXPECT_TRUE(world.dynamicPoses().empty()) << "a body at rest falls asleep and is not reported";
}

TEST(Dynamics, GravityIgnoredPairsAndVelocity) {
    PhysicsWorld world;
    const BodyId ground = world.create(boxDef({0, -0.5f, 0}, {5, 0.5f, 5}));
    BodyDef floating = sphereDef({-2, 3, 0}, 0.5f, Motion::Dynamic);
    floating.useGravity = false;
    const BodyId hovering = world.create(floating);
    const BodyId ghost = world.create(sphereDef({2, 3, 0}, 0.5f, Motion::Dynamic));
    world.ignorePair(ground, ghost);

    // Two seconds of free fall take the ghost about 19.6 m down from y = 3, far below the ground
    // it would otherwise rest on.
    for (int i = 0; i < 100; ++i) {
        world.step(kStep);
        EXPECT_EQ(impactsBetween(world, ground, ghost), 0);
    }
    EXPECT_NEAR(world.position(hovering).y, 3.0f, 1e-4f);
    EXPECT_LT(world.position(ghost).y, -5.0f) << "an ignored pair does not collide";

    world.setLinearVelocity(hovering, {1, 0, 0});
    // 50 steps at 1 m/s move it 1 m, from x = -2 to -1.
    for (int i = 0; i < 50; ++i) world.step(kStep);
    EXPECT_NEAR(world.position(hovering).x, -1.0f, 1e-3f);
    EXPECT_EQ(world.linearVelocity(hovering), glm::vec3(1, 0, 0));

    world.setUseGravity(hovering, true);
    world.step(kStep);
    EXPECT_LT(world.linearVelocity(hovering).y, 0.0f);
}

TEST(Dynamics, KinematicMoverPushesDynamicBody) {
    // There is no floor in this test, so gravity is off to keep the crate level with the pusher.
    PhysicsWorld world({.gravity = glm::vec3(0.0f)});
    const BodyId pusher = world.create(boxDef({0, 0, 0}, glm::vec3(0.5f), Motion::Kinematic));
    const BodyId crate = world.create(boxDef({1.5f, 0, 0}, glm::vec3(0.5f), Motion::Dynamic));
    int impacts = 0;
    for (int i = 1; i <= 40; ++i) {
        // Only the pose is set; the world derives the speed from it: 0.05 m per 0.02 s step is 2.5
        // m/s. The pusher's front face starts at 0.5 and meets the crate's face at 1.0 around step
        // 10. It ends at 2.5, having pushed the crate ahead of it. The lasting contact must count
        // as one impact.
        world.setPose(pusher, {0.05f * static_cast<float>(i), 0, 0}, kIdentity);
        world.step(kStep);
        impacts += impactsBetween(world, pusher, crate);
    }
    EXPECT_GT(world.position(crate).x, 2.4f);
    EXPECT_GT(world.linearVelocity(crate).x, 1.0f) << "the pusher moves at 2.5 m/s";
    EXPECT_NEAR(world.linearVelocity(pusher).x, 2.5f, 1e-3f);
    EXPECT_EQ(impacts, 1);
}

TEST(Dynamics, MotionChangeKeepsPoseAndStartsSimulating) {
    PhysicsWorld world;
    const BodyId body = world.create(boxDef({1, 2, 3}));
    world.setPose(body, {1, 5, 3}, kIdentity);
    world.step(kStep);
    EXPECT_TRUE(world.dynamicPoses().empty());

    world.setMotion(body, Motion::Dynamic);
    EXPECT_EQ(world.position(body), glm::vec3(1, 5, 3));
    world.step(kStep);
    ASSERT_EQ(world.dynamicPoses().size(), 1u);
    EXPECT_LT(world.position(body).y, 5.0f);

    // Turning the falling body Static stops it where it is and clears the velocity it had gained.
    world.setMotion(body, Motion::Static);
    const glm::vec3 held = world.position(body);
    world.step(kStep);
    EXPECT_EQ(world.position(body), held);
    EXPECT_EQ(world.linearVelocity(body), glm::vec3(0.0f));
}

}  // namespace
}  // namespace talon::test
