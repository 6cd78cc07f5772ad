/*
 * Runs small scenes step by step and checks that the physics world and the scene objects agree
 * about bodies. Each test builds objects in code, advances the engine with `frames`, then reads
 * positions and velocities from the objects and, in some tests, motion types, shapes or poses from
 * `physics->world()`. Data is checked in both directions: simulated poses must reach the objects,
 * and values set on components must reach the world. Many limits are tolerances around
 * hand-computed physics, at fifty frames to the second, so a different step length or gravity
 * would shift them.
 */
#include "PhysicsScene.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/Physics.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <functional>
#include <stdexcept>

namespace talon::test {
namespace {

/// Keeps the Collision of every impact it gets.
struct ImpactLog : Behaviour {
    // Copies what the callback receives into plain values, so a test can inspect them after
    // stepping has finished. `other` is a non-owning pointer, usable only while that collider
    // lives.
    struct Seen {
        Collider* other;
        Vec3 relativeVelocity;
        Vec3 point;
        Vec3 normal;
    };
    std::vector<Seen> seen;
    void OnImpact(Collision& c) override { seen.push_back({c.collider, c.relativeVelocity, c.point, c.normal}); }
};

TEST_F(PhysicsScene, FallingBodyIsWrittenBackAndBothSidesGetOneImpact) {
    SceneObject& ground = boxAt("Ground", {0, -0.5f, 0}, {10, 1, 10});
    SceneObject& ball = engine.createObject("Ball");
    ball.setPosition({0, 3, 0});
    ball.addComponent<SphereCollider>().setRadius(0.5f);
    auto& body = ball.addComponent<Rigidbody>();
    auto& ballLog = ball.addComponent<ImpactLog>();
    auto& groundLog = ground.addComponent<ImpactLog>();

    // Ten steps are 0.2 s: the speed is about 1.96 m/s and the drop about 0.2 m, so both limits
    // below are passed while the ball is still in the air.
    frames(10);
    EXPECT_LT(ball.position().y, 3.0f - 0.1f) << "the fall is written back to the object";
    EXPECT_LT(body.velocity().y, -1.0f);
    frames(190);
    EXPECT_NEAR(ball.position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(body.velocity()), 0.0f, 0.05f);
    EXPECT_TRUE(physics->world().dynamicPoses().empty()) << "at rest it sleeps: its written-back pose is not pushed back";

    // Exactly one entry after some three seconds of rest shows that lasting contact does not
    // repeat the impact. The assertions also guard the `seen[0]` reads that follow.
    ASSERT_EQ(ballLog.seen.size(), 1u);
    ASSERT_EQ(groundLog.seen.size(), 1u);
    const auto& onBall = ballLog.seen[0];
    const auto& onGround = groundLog.seen[0];
    EXPECT_EQ(onBall.other, ground.getComponent<Collider>());
    EXPECT_EQ(onGround.other, ball.getComponent<Collider>());
    // Each side: the other's velocity relative to it, and a normal pointing at it.
    const float landing = std::sqrt(2.0f * 9.81f * 2.5f);
    // The ball drops 2.5 m, from 3 to its radius 0.5, and lands at sqrt(49.05), about 7 m/s. Seen
    // from the ball, the still ground moves at 0 - (-7) = +7; seen from the ground, the ball moves
    // at -7.
    EXPECT_NEAR(onBall.relativeVelocity.y, landing, 0.5f);
    EXPECT_NEAR(onGround.relativeVelocity.y, -landing, 0.5f);
    // The ball lies above the ground and gets +1, the ground gets -1: each normal points from the
    // other collider towards the receiver.
    EXPECT_NEAR(onBall.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(onGround.normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(onBall.point.y, 0.0f, 0.2f);
}

TEST_F(PhysicsScene, MotionFollowsTheRigidbodies) {
    SceneObject& wall = boxAt("Wall", {0, 0, 0});
    SceneObject& crate = boxAt("Crate", {3, 0, 0});
    auto& crateBody = crate.addComponent<Rigidbody>();
    crateBody.setUseGravity(false);
    SceneObject& lid = boxAt("Lid", {3, 1, 0});
    lid.setParent(&crate);
    auto motionOf = [&](SceneObject& o) { return physics->world().motion(o.getComponent<Collider>()->body()); };

    frames(1);
    EXPECT_EQ(motionOf(wall), Motion::Static);
    EXPECT_EQ(motionOf(crate), Motion::Dynamic);
    EXPECT_EQ(motionOf(lid), Motion::Kinematic) << "below a Rigidbody: follows its transform";

    // No frame runs between the setter and the check, so the switch must reach the world directly,
    // unlike the reparenting below, which is given a step.
    crateBody.setIsKinematic(true);
    EXPECT_EQ(motionOf(crate), Motion::Kinematic) << "at once";
    crateBody.setIsKinematic(false);
    EXPECT_EQ(motionOf(crate), Motion::Dynamic);

    wall.setParent(&crate);  // reparented under the Rigidbody: seen at the next step
    frames(1);
    EXPECT_EQ(motionOf(wall), Motion::Kinematic);
    // With the only Rigidbody gone, the crate and both children under it fall back to static.
    engine.destroy(crateBody);
    frames(2);
    EXPECT_EQ(motionOf(crate), Motion::Static);
    EXPECT_EQ(motionOf(lid), Motion::Static);
    EXPECT_EQ(motionOf(wall), Motion::Static);
}

TEST_F(PhysicsScene, VelocitySetBeforeTheBodyIsSimulatedIsKept) {
    SceneObject& puck = engine.createObject("Puck");
    auto& body = puck.addComponent<Rigidbody>();
    body.setUseGravity(false);
    body.setVelocity({2, 0, 0});  // no collider yet
    puck.addComponent<SphereCollider>();
    // 2 m/s for 50 steps of 0.02 s gives x = 2.
    frames(50);  // one second
    EXPECT_NEAR(puck.position().x, 2.0f, 0.05f);
    EXPECT_NEAR(body.velocity().x, 2.0f, 1e-3f);

    body.setIsKinematic(true);
    body.MovePosition({5, 0, 0});
    frames(1);
    EXPECT_NEAR(puck.position().x, 5.0f, 1e-4f) << "a kinematic body stays where its object is";
}

TEST_F(PhysicsScene, RefusedValuesNameTheFieldAndChangeNothing) {
    SceneObject& o = boxAt("Box", {0, 0, 0}, {1, 2, 3});
    auto& box = *o.getComponent<BoxCollider>();
    auto& body = o.addComponent<Rigidbody>();
    auto& sphere = o.addComponent<SphereCollider>();
    struct Case {
        const char* field;
        std::function<void()> set;
    };
    const Case cases[] = {
        {"BoxCollider.size", [&] { box.setSize({1, -1, 1}); }},         {"Collider.center", [&] { box.setCenter({0, NAN, 0}); }},
        {"SphereCollider.radius", [&] { sphere.setRadius(INFINITY); }}, {"Rigidbody.mass", [&] { body.setMass(0); }},
        {"Rigidbody.velocity", [&] { body.setVelocity({NAN, 0, 0}); }},
    };
    // An exception of another type would leave the loop and fail the test, so each setter has to
    // throw `std::invalid_argument` itself.
    for (const Case& c : cases) {
        try {
            c.set();
            ADD_FAILURE() << c.field << " took a bad value";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(box.size(), Vec3(1, 2, 3));
    EXPECT_EQ(box.center(), Vec3(0));
    EXPECT_EQ(sphere.radius(), 0.5f);
    EXPECT_EQ(body.mass(), 1.0f);
    // Half of (1, 2, 3): the world's shape must be as untouched as the component's fields.
    EXPECT_EQ(physics->world().shape(box.body()).halfExtents, Vec3(0.5f, 1, 1.5f));
}

TEST_F(PhysicsScene, TypesAreRegisteredAsContentNamesThem) {
    const TypeRegistry& registry = TypeRegistry::instance();
    const TypeInfo* box = registry.find("BoxCollider");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isA("Collider"));
    for (const char* field : {"size", "isTrigger", "center"}) EXPECT_NE(box->field(field), nullptr) << field;
    EXPECT_NE(registry.find("SphereCollider")->field("radius"), nullptr);
    EXPECT_NE(registry.find("CapsuleCollider")->field("height"), nullptr);
    const TypeInfo* body = registry.find("Rigidbody");
    ASSERT_NE(body, nullptr);
    for (const char* field : {"mass", "useGravity", "isKinematic"}) EXPECT_EQ(body->field(field)->role, FieldInfo::Role::Designer) << field;
    EXPECT_EQ(body->field("velocity")->role, FieldInfo::Role::State);
    // A null `create` means the type can be looked up and used as a base, but not instantiated
    // through the registry.
    EXPECT_EQ(registry.find("Collider")->create, nullptr) << "abstract";
}

// A creature running in under a bird that takes off: the mover strikes the body's lower edge. A
// free body is sent tumbling; one that freezes its rotation is pushed away upright, and turning it
// by its transform still works.
TEST_F(PhysicsScene, ABodyThatFreezesItsRotationIsPushedButNeverTurnedByContacts) {
    for (const bool freeze : {false, true}) {
        SCOPED_TRACE(freeze ? "frozen" : "free");
        SceneObject& bird = boxAt("Bird", Vec3(0, 1.2f, 0), Vec3(0.6f, 0.5f, 0.8f));
        auto& body = bird.addComponent<Rigidbody>();
        body.setUseGravity(false);
        body.setFreezeRotation(freeze);
        SceneObject& hunter = moverAt("Hunter", Vec3(-3, 0.5f, 0), Vec3(1.0f, 1.0f, 1.4f));
        frames(1);
        // The hunter is moved by its transform from x = -3 to 3.25, passing the bird's place at x
        // = 0 while rising 0.75 in all.
        for (int i = 0; i < 25; ++i) {
            hunter.setPosition(hunter.position() + Vec3(0.25f, 0.03f, 0.02f));
            frames(1);
        }
        frames(25);
        const float upright = glm::dot(bird.up(), axis::up);
        // The angle the body turned through, in degrees.
        const float turned = glm::degrees(2 * std::acos(std::min(1.0f, std::abs(bird.rotation().w))));
        EXPECT_GT(glm::length(bird.position() - Vec3(0, 1.2f, 0)), 0.1f) << "the hunter pushed the bird";
        if (freeze) {
            EXPECT_NEAR(upright, 1.0f, 1e-5f);
            EXPECT_LT(turned, 0.01f);
            // `upright` alone would miss a turn about the vertical axis, which leaves the up
            // vector unchanged.
            EXPECT_NEAR(glm::dot(bird.forward(), axis::forward), 1.0f, 1e-5f);
            bird.setRotation(fromEuler(Vec3(0, 90, 0)));
            frames(2);
            EXPECT_NEAR(glm::dot(bird.forward(), axis::right), 1.0f, 1e-4f) << "its own code still turns it";
        } else {
            EXPECT_GT(turned, 5.0f) << "without the freeze the contact turns the body";
        }
        // The next pass builds its pair in the same places, so this one has to be gone first.
        engine.destroyImmediate(bird);
        engine.destroyImmediate(hunter);
        frames(1);
    }
}

// A delivered body: its collider is switched off and its rigid body let go. It falls by gravity,
// through what it would have landed on, keeps its velocity when its collider comes back, and a
// kinematic or weightless one stays.
TEST_F(PhysicsScene, ARigidbodyWithNoColliderInTheWorldFallsFreely) {
    boxAt("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    SceneObject& body = boxAt("Body", Vec3(0, 10, 0));
    // Disabled before the first frame, so the fall starts without a collider taking part.
    body.getComponent<BoxCollider>()->setEnabled(false);
    auto& rigid = body.addComponent<Rigidbody>();
    SceneObject& held = engine.createObject("Held");
    held.setPosition(Vec3(5, 10, 0));
    held.addComponent<Rigidbody>().setIsKinematic(true);
    SceneObject& floating = engine.createObject("Floating");
    floating.setPosition(Vec3(-5, 10, 0));
    floating.addComponent<Rigidbody>().setUseGravity(false);
    frames(50);
    // One second of gravity, stepped: 0.5 g t^2 give or take a step's worth.
    EXPECT_NEAR(body.position().y, 10 - 0.5f * 9.81f, 0.25f);
    // Velocity grows by 9.81 * 0.02 per step, which sums to 9.81 after 50 steps.
    EXPECT_NEAR(rigid.velocity().y, -9.81f, 1e-3f);
    EXPECT_EQ(held.position(), Vec3(5, 10, 0));
    EXPECT_EQ(floating.position(), Vec3(-5, 10, 0));
    frames(40);
    EXPECT_LT(body.position().y, 0) << "nothing stops it";
    body.setPosition(Vec3(0, 3, 0));
    body.getComponent<BoxCollider>()->setEnabled(true);
    frames(1);
    // After 90 steps the speed is about 17.7 m/s; a body starting afresh would have only about 0.2
    // after this one frame.
    EXPECT_LT(rigid.velocity().y, -15) << "the collider's body takes the velocity over";
    frames(100);
    EXPECT_NEAR(body.position().y, 0.5f, 0.05f) << "and lands on the ground";
}

}  // namespace
}  // namespace talon::test
