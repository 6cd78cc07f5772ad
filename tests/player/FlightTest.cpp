// The flight controller and its input: walking, take-off, flight physics, the ground ray and
// landing, driven by keys and axes through frames on the fixture's plateau over low ground.
#include "PlayerFixture.h"

#include "platform/anim/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "player/BaldEagleCameraScript.h"
#include "player/BaldEagleCharacterScript.h"
#include "player/BaldEagleUserControllerScript.h"

namespace talon::test {

// The tests apply keys and axes or set a controller field, run frames, then compare three views of
// the same bird: the controller's flags, the animator's state and the rigid body. Keys take effect
// at the start of the next frame, so a press or release needs a frame before its result can be
// read, while an axis keeps its value until it is set again.
class FlightTest : public PlayerTest {
protected:
    BaldEagleCharacterScript& bird() { return component<BaldEagleCharacterScript>("Bird"); }
    Animator& animator() { return component<Animator>("Bird"); }
    Rigidbody& body() { return component<Rigidbody>("Bird"); }
    Vec3 where() { return object("Bird").position(); }
    // Degrees from the Euler angles. Callers subtract two readings, which holds as long as the
    // turn does not cross the wrap at 360.
    float yaw() { return object("Bird").eulerAngles().y; }
    std::string state() { return animator().currentStateName(); }

    /// On the plateau, settled.
    void standing() {
        start("Flight");
        // Gives the bird a moment to come to rest on the ground, since Jump works only while it is
        // grounded.
        run(0.2f);
    }
    /// Takes off with "Jump" and waits for the hover that ends the take-off.
    void airborne() {
        standing();
        tap("Jump");
        ASSERT_TRUE(runUntil([&] { return state() == "Hover"; }, 3));
        // The controller ends the take-off after the animator has reached Hover, so one more frame
        // is needed before soaring is cleared.
        frame();
    }
};

TEST_F(FlightTest, TheStickWalksTheBirdByRootMotionAndRunningDoublesIt) {
    standing();
    const Vec3 from = where();
    // The axis stays forward for the whole test, so the later change of speed comes from the R key
    // alone.
    axis("Vertical", 1);
    run(1);
    EXPECT_EQ(state(), "Walk");
    EXPECT_FLOAT_EQ(animator().GetFloat("Forward"), 1);
    const float walked = where().z - from.z;
    EXPECT_NEAR(walked, 1.0f, 0.15f);
    EXPECT_TRUE(bird().isGrounded);
    EXPECT_FALSE(bird().isFlying);
    EXPECT_NEAR(where().y, from.y, 0.05f);

    press("R");
    frame();
    EXPECT_FLOAT_EQ(bird().runSpeed, 2);
    const float before = where().z;
    run(1);
    EXPECT_EQ(state(), "Run");
    EXPECT_FLOAT_EQ(animator().GetFloat("Forward"), 2);
    // The bound is 1.8 instead of 2 because the measured second begins while the bird is still
    // changing from Walk to Run.
    EXPECT_GT(where().z - before, 1.8f * walked);
    release("R");
    frame();
    EXPECT_FLOAT_EQ(bird().runSpeed, 1);
}

TEST_F(FlightTest, JumpTakesOffIntoAClimbThatReachesHoverOnceThenHover) {
    standing();
    const float ground = where().y;
    // The tap runs one frame, in which the controller must leave the ground state completely:
    // soaring on, grounded and landing off, gravity off so the climb is not pulled back.
    tap("Jump");
    EXPECT_TRUE(bird().soaring);
    EXPECT_FALSE(bird().isGrounded);
    EXPECT_TRUE(animator().GetBool("IsSoaring"));
    EXPECT_FALSE(animator().GetBool("Landing"));
    EXPECT_FALSE(body().useGravity());

    ASSERT_TRUE(runUntil([&] { return state() == "HoverOnce"; }, 2));
    // Reaching HoverOnce is what turns the take-off into flight: root motion ends and the bird
    // gets its mean forward speed. Soaring outlasts this state and is cleared only in Hover.
    frame();
    EXPECT_TRUE(bird().isFlying);
    EXPECT_FLOAT_EQ(bird().forwardSpeed, bird().meanForwardSpeed);
    EXPECT_FALSE(animator().applyRootMotion);
    EXPECT_TRUE(bird().soaring);

    ASSERT_TRUE(runUntil([&] { return state() == "Hover"; }, 2));
    frame();
    EXPECT_FALSE(bird().soaring);
    EXPECT_FALSE(animator().GetBool("IsSoaring"));
    EXPECT_GT(where().y - ground, 5.0f);
    // Grounding depends on the ray reaching something, so at more than 5 m up a second of hovering
    // must not count as a landing.
    run(1);
    EXPECT_TRUE(bird().isFlying) << "a hover above the ray's reach does not land";
}

// The take-off requires isGrounded. Without that condition a press in the air would restart the
// climb and set soaring again.
TEST_F(FlightTest, JumpWhileNotGroundedDoesNothing) {
    airborne();
    tap("Jump");
    EXPECT_FALSE(bird().soaring);
    EXPECT_FALSE(animator().GetBool("IsSoaring"));
    EXPECT_TRUE(bird().isFlying);
    EXPECT_EQ(state(), "Hover");
}

// One row of the vertical flight table. The stick value and the key are held for all its frames,
// while upDownBefore only seeds the climb input, which the controller goes on changing.
struct VerticalCase {
    const char* what;
    float stick;
    float upDownBefore;
    const char* key;
    // Kept at 2 where the row depends on the sign of the seeded input, so the input has no time to
    // cross zero. The row that starts from 0 gets 10 frames to build up speed.
    int frames;
    int sign;  ///< expected sign of the vertical velocity: 1 up, -1 down, 0 none
};

class VerticalFlight : public FlightTest, public ::testing::WithParamInterface<VerticalCase> {};

TEST_P(VerticalFlight, OnlyTheKeyOfTheChosenDirectionAddsVerticalVelocity) {
    const VerticalCase c = GetParam();
    airborne();
    axis("Vertical", c.stick);
    // Written after the take-off, whose own frames would otherwise have changed it.
    bird().upDown = c.upDownBefore;
    press(c.key);
    for (int i = 0; i < c.frames; ++i) frame();
    const float vertical = body().velocity().y;
    // Sorts the velocity into up, down or none. Anything between 0.05 and 0.2 in size becomes 9,
    // which matches no expected sign, so a doubtful value such as 0.1 fails instead of passing as
    // either.
    const float seen = vertical > 0.2f ? 1.0f : vertical < -0.2f ? -1.0f : std::abs(vertical) < 0.05f ? 0.0f : 9.0f;
    EXPECT_EQ(seen, static_cast<float>(c.sign)) << c.what << ": vertical velocity " << vertical;
}

// The rows with the stick back show that the keys do not map simply to up and down: there the
// climb key adds nothing, and the dive key with the input at 0.2 gives upward velocity.
INSTANTIATE_TEST_SUITE_P(Keys, VerticalFlight,
                         ::testing::Values(VerticalCase{"climb key flying level", 0, 0, "U", 10, 1},
                                           VerticalCase{"climb key while climbing", 1, 0.5f, "U", 2, 1},
                                           VerticalCase{"climb key with the stick back: the dive flag decides", -1, 0.5f, "U", 2, 0},
                                           VerticalCase{"dive key while the climb input is still positive", 0, 0.9f, "N", 2, 0},
                                           VerticalCase{"dive key once the input is negative", 0, -0.5f, "N", 2, -1},
                                           VerticalCase{"dive key with the stick back", -1, 0.2f, "N", 2, 1}));

TEST_F(FlightTest, DivingAddsDownwardVelocityOnceTheInputTurnsNegative) {
    airborne();
    // Starting from a strong climb input shows both halves: holding N first only lowers the input,
    // and downward velocity appears once it has passed below zero.
    bird().upDown = 0.9f;
    press("N");
    frame();
    EXPECT_NEAR(body().velocity().y, 0, 0.05f);
    ASSERT_TRUE(runUntil([&] { return bird().upDown < 0; }, 1));
    frame();
    EXPECT_LT(body().velocity().y, -0.1f);
}

TEST_F(FlightTest, AReleasedStickSlowsTheFlightTowardsASmallEquilibriumAndAnyStickSkipsTheDecay) {
    airborne();
    axis("Vertical", 1);
    run(3);
    ASSERT_FLOAT_EQ(bird().forwardSpeed, bird().maxForwardSpeed);
    axis("Vertical", 0);
    // 400 frames are ample: each keeps about 94 % of the distance to the balance point, so nothing
    // measurable is left of the starting speed.
    run(8);
    // Where the decay of a released stick balances the recovery towards the cruising speed.
    const float dt = kFrame;
    // The fixed point of one frame that first decays the speed by 3 dt and then moves it 0.1 dt of
    // the way to 1.5. With dt = 0.02 that is 0.003 / (1 - 0.94 x 0.998), about 0.048.
    const float equilibrium = 1.5f * 0.1f * dt / (1 - (1 - 3 * dt) * (1 - 0.1f * dt));
    EXPECT_NEAR(bird().forwardSpeed, equilibrium, 0.002f);
    // Any stick value other than zero switches the decay off, leaving only the slow recovery. In
    // 150 frames it lifts the speed from about 0.05 to about 0.42, clear of the 0.3 tested.
    axis("Vertical", 0.001f);
    run(3);
    EXPECT_GT(bird().forwardSpeed, 0.3f) << "recovering towards the cruising speed";
}

TEST_F(FlightTest, ForwardSpeedStaysWithinItsBoundsEveryFlightFrame) {
    airborne();
    float lowest = 1e9f;
    float highest = -1e9f;
    // Full forward drives the speed to its upper bound, full back to zero, and the last two values
    // leave that bound again. Each is held for 5 s.
    for (float stick : {1.0f, -1.0f, 0.0f, 1.0f}) {
        axis("Vertical", stick);
        for (int i = 0; i < 250; ++i) {
            frame();
            lowest = std::min(lowest, bird().forwardSpeed);
            highest = std::max(highest, bird().forwardSpeed);
        }
    }
    EXPECT_GE(lowest, 0);
    EXPECT_LE(highest, bird().maxForwardSpeed);
    // These two show that both bounds were really reached, without which the range checks above
    // would prove little.
    EXPECT_FLOAT_EQ(highest, bird().maxForwardSpeed);
    EXPECT_FLOAT_EQ(lowest, 0);
}

TEST_F(FlightTest, FullTurnInputTurnsTwentyFiveDegreesASecond) {
    airborne();
    const float from = yaw();
    axis("Horizontal", 1);
    run(2);
    EXPECT_NEAR(bird().yawVelocity, 0.25f, 1e-6f);
    EXPECT_NEAR(yaw() - from, 50, 1.5f);
}

TEST_F(FlightTest, ACarryingBirdFlyingLowKeepsFlyingAndLandsOnceItLetsGo) {
    airborne();
    // Carrying is what holds the landing back. The flag is set directly, so no creature has to be
    // caught.
    bird().Picked = true;
    press("N");
    // Low enough for the ground ray to reach, as the landing in a single frame further down
    // confirms.
    ASSERT_TRUE(runUntil([&] { return where().y < 1.5f; }, 5));
    release("N");
    run(0.5f);
    EXPECT_TRUE(bird().isFlying);
    EXPECT_FALSE(bird().isGrounded);
    bird().Picked = false;
    // One frame suffices, since the bird is already within reach of the ground. Landing undoes the
    // take-off's changes: gravity and root motion come back on.
    frame();
    EXPECT_TRUE(bird().isGrounded);
    EXPECT_FALSE(bird().isFlying);
    EXPECT_TRUE(animator().GetBool("Landing"));
    EXPECT_TRUE(body().useGravity());
    EXPECT_TRUE(animator().applyRootMotion);
}

TEST_F(FlightTest, WalkingOffTheEdgeGoesStraightIntoFlight) {
    standing();
    // Set down close to the edge so that the walk is short. No Jump is pressed: losing the ground
    // alone has to put the bird into the same soaring state as a take-off.
    object("Bird").setPosition(Vec3(0, 0.25f, 9.2f));
    axis("Vertical", 1);
    ASSERT_TRUE(runUntil([&] { return !bird().isGrounded; }, 3));
    EXPECT_TRUE(bird().isFlying);
    EXPECT_TRUE(bird().soaring);
    EXPECT_FALSE(body().useGravity());
    EXPECT_TRUE(animator().GetBool("IsSoaring"));
    EXPECT_GT(where().z, 9.5f);
}

TEST_F(FlightTest, KeysFireTheirTriggersAndRAlsoRuns) {
    standing();
    tap("R");
    EXPECT_TRUE(animator().GetBool("Rebirth")) << "no ground state consumes it";
    EXPECT_FLOAT_EQ(bird().runSpeed, 2);
    // Running lasts only while R is down, but the Rebirth trigger set by the same key stays until
    // a state uses it.
    frame();
    EXPECT_FLOAT_EQ(bird().runSpeed, 1);
    tap("N");
    // The tap's frame sets the trigger, and this one lets the animator follow it into the new
    // state.
    frame();
    EXPECT_EQ(state(), "Sit");
    tap("U");
    frame();
    EXPECT_EQ(state(), "StandUp");
    // Crouch is a flag that follows the key, unlike the triggers above, so it must fall again on
    // release.
    press("C");
    frame();
    EXPECT_TRUE(animator().GetBool("Crouch"));
    release("C");
    frame();
    EXPECT_FALSE(animator().GetBool("Crouch"));
}

TEST_F(FlightTest, ABirdRolledOverByAContactIsLevelledOnItsHeading) {
    // Rolled onto its side and pitched, as a landing on a falling creature leaves it; a slight
    // tilt is left to the physics.
    for (const Vec3 tilt : {Vec3(0, 40, 95), Vec3(-70, 40, 0), Vec3(10, 40, 0)}) {
        // The sum labels the failing case: 95, -70 or 10.
        SCOPED_TRACE(tilt.x + tilt.z);
        // Reloads the scene, so each tilt starts from a fresh level flight.
        airborne();
        object("Bird").setEulerAngles(tilt);
        frame();
        const Vec3 up = object("Bird").up();
        if (tilt.x == 10) {
            // A 10 degree pitch leaves the up vector at about 0.985, so staying under 0.99 means
            // it was not levelled.
            EXPECT_LT(up.y, 0.99f);
            continue;
        }
        EXPECT_NEAR(up.y, 1, 1e-3f);
        EXPECT_NEAR(yaw(), 40, 1.0f);
    }
}

TEST_F(FlightTest, TheInputControllerSwitchedOffLeavesTheBirdAlone) {
    standing();
    // Keys and axes still reach the input state, but nothing passes them on to the character, so
    // neither the take-off nor the acceleration starts.
    component<BaldEagleUserControllerScript>("Bird").setEnabled(false);
    tap("Jump");
    axis("Vertical", 1);
    run(0.2f);
    EXPECT_TRUE(bird().isGrounded);
    EXPECT_FLOAT_EQ(bird().forwardAcceleration, 0);
}

TEST_F(FlightTest, TheOrbitCameraFollowsTurnsWhileMouse1IsHeldAndZoomsWithTheWheel) {
    standing();
    auto& cam = component<BaldEagleCameraScript>("CameraRig");
    SceneObject& rig = object("CameraRig");
    run(1);
    EXPECT_NEAR(glm::distance(rig.position(), where()), 0, 0.01f);
    EXPECT_EQ(object("CameraRig/Camera").localPosition(), Vec3(0, 3, -6));

    axis("Mouse X", 1);
    axis("Mouse Y", 0.5f);
    frame();
    EXPECT_FLOAT_EQ(cam.cameraAngleY, 0) << "angles move only while Mouse1 is held";
    press("Mouse1");
    // Five frames with the button held: 1 degree a frame brings Y to 5, and half a degree a frame
    // accounts for the 2.5 in X.
    run(0.1f);
    EXPECT_FLOAT_EQ(cam.cameraAngleY, 5);
    EXPECT_FLOAT_EQ(cam.cameraAngleX, 182.5f);
    // X comes to 362.5, the same as 2.5 degrees, and Y to 355, the same as -5. The absolute dot
    // product is compared because a quaternion and its negative are one rotation.
    const Quat expected = fromEuler(Vec3(182.5f + 180, 360 - 5, 0));
    EXPECT_NEAR(std::abs(glm::dot(rig.localRotation(), expected)), 1, 1e-5f);

    release("Mouse1");
    axis("Mouse ScrollWheel", 0.5f);
    run(0.5f);
    EXPECT_NEAR(cam.cameraDistance, 3.5f, 1e-4f);
    // A wheel value this small must leave the distance alone, even when held for 25 frames.
    axis("Mouse ScrollWheel", 0.005f);
    run(0.5f);
    EXPECT_NEAR(cam.cameraDistance, 3.5f, 1e-4f) << "inside the dead zone";
    EXPECT_NEAR(object("CameraRig/Camera").localPosition().z, -7, 1e-3f);
}

// The whole flight in one run, using nothing but input. No controller field is written, so it
// covers the links between input, controller, animator and physics that other tests bypass.
TEST_F(FlightTest, InputAloneTakesOffFliesTurnsClimbsDivesAndLandsOnLowGround) {
    standing();
    tap("Jump");
    ASSERT_TRUE(runUntil([&] { return state() == "Hover"; }, 3));
    axis("Vertical", 1);
    run(3);
    EXPECT_FLOAT_EQ(bird().forwardSpeed, 3);
    const float heading = yaw();
    axis("Horizontal", 1);
    run(1);
    axis("Horizontal", 0);
    EXPECT_NEAR(yaw() - heading, 25, 1.5f);
    const float cruising = where().y;
    press("U");
    run(1);
    release("U");
    EXPECT_GT(where().y, cruising + 1.5f);
    EXPECT_TRUE(bird().isFlying);
    run(2);
    press("N");
    // The way down is about 20 m, hence the long limit. N is held throughout, because the dive
    // needs the climb input to turn and stay negative.
    ASSERT_TRUE(runUntil([&] { return bird().isGrounded; }, 20));
    release("N");
    EXPECT_FALSE(bird().isFlying);
    EXPECT_TRUE(body().useGravity());
    run(1);
    EXPECT_NEAR(where().y, -19.75f, 0.05f) << "on the low ground below the plateau";
    EXPECT_EQ(state(), "Walk") << "the stick still forward";
    axis("Vertical", 0);
    run(1);
    EXPECT_TRUE(bird().isGrounded);
    EXPECT_EQ(state(), "Idle");
}

}  // namespace talon::test
