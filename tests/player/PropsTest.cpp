// The small behaviours of the scene content: the zoom camera, the follow and showcase cameras,
// the turntable, the breakable door and glass, timed destruction and the looping idle.
#include "PlayerFixture.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Slider.h"
#include "player/CameraScopeController.h"
#include "player/DoorController.h"
#include "player/FollowMotion.h"

namespace talon::test {

// Every test starts in the Props scene with one frame already run, so expected values either count
// that frame or are computed from Time::time().
class PropsTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        start("Props");
    }
    CameraScopeController& scope() { return component<CameraScopeController>("ScopeCam"); }
    /// One frame of drag input.
    void drag(float x, float y) {
        // An axis keeps its value, so both are set back to zero after the frame. Otherwise each
        // later frame would go on turning the camera.
        axis("Mouse X", x);
        axis("Mouse Y", y);
        frame();
        axis("Mouse X", 0);
        axis("Mouse Y", 0);
    }
    // The absolute value treats a quaternion and its negative as one rotation. The threshold
    // accepts differences up to about half a degree.
    static bool sameRotation(Quat a, Quat b) { return std::abs(glm::dot(a, b)) > 1 - 1e-5f; }
};

TEST_F(PropsTest, TheZoomSliderStartsAtSixtyDegreesAndSetsTheFieldOfView) {
    EXPECT_FLOAT_EQ(component<Slider>("Canvas/Zoom").value(), 0.6f);
    EXPECT_FLOAT_EQ(scope().sensitivity, 1);
    EXPECT_FLOAT_EQ(component<Camera>("ScopeCam").fieldOfView, 60);
    // The field of view is 100 times the slider value, so 0.25 must give 25 degrees just as 0.6
    // gave 60.
    component<Slider>("Canvas/Zoom").setValue(0.25f);
    frame();
    EXPECT_FLOAT_EQ(component<Camera>("ScopeCam").fieldOfView, 25);
}

TEST_F(PropsTest, APurelyHorizontalDragDoesNotTurnTheZoomCamera) {
    const Quat before = object("ScopeCam").rotation();
    drag(1, 0);
    EXPECT_FLOAT_EQ(scope().yaw, 0);
    EXPECT_TRUE(sameRotation(object("ScopeCam").rotation(), before));
    // With some vertical movement both axes count, at 2 degrees per unit and with the vertical one
    // reversed. A yaw of 2 and not 4 shows that the first drag was dropped, not saved up.
    drag(1, -1);
    EXPECT_FLOAT_EQ(scope().yaw, 2);
    EXPECT_FLOAT_EQ(scope().pitch, 2);
    EXPECT_TRUE(sameRotation(object("ScopeCam").rotation(), fromEuler(Vec3(2, 2, 0))));
}

// The angles before the drag, the drag itself and the angles after it. Each row has some vertical
// drag, since without it the camera would not turn at all.
struct WrapCase {
    float pitchBefore, yawBefore, dragX, dragY;
    float pitch, yaw;
};

class ZoomAngles : public PropsTest, public ::testing::WithParamInterface<WrapCase> {};

// The order is drag, then a turn of 360, then the limits. A pitch of 399 gains 1 to make 400 and
// comes back to 40; clamped first it would end at 80. A yaw of 350 is within one turn, so it is
// not brought back and stops at 180.
TEST_P(ZoomAngles, AreBroughtBackByATurnBeforeTheyAreClamped) {
    const WrapCase c = GetParam();
    scope().pitch = c.pitchBefore;
    scope().yaw = c.yawBefore;
    drag(c.dragX, c.dragY);
    EXPECT_FLOAT_EQ(scope().pitch, c.pitch);
    EXPECT_FLOAT_EQ(scope().yaw, c.yaw);
}

// The fixture's limits: pitch -80..80, yaw -180..180; speeds 2.
INSTANTIATE_TEST_SUITE_P(Cases, ZoomAngles,
                         ::testing::Values(WrapCase{399, 0, 0, -0.5f, 40, 0}, WrapCase{-399, 0, 0, 0.5f, -40, 0},
                                           WrapCase{0, 399, 0.5f, 0.5f, -1, 40}, WrapCase{0, -399, -0.5f, 0.5f, -1, -40},
                                           WrapCase{79, 0, 0, -1, 80, 0}, WrapCase{0, 350, 0, 0.5f, -1, 180}));

TEST_F(PropsTest, TheFollowCamerasEaseTowardsTheirTargetEachPhysicsStep) {
    // Both start at the origin; the fast one covers dt x 5 of the way per step, the slow one dt.
    const Vec3 fish = object("Fish").position();
    const Quat turned = object("Fish").rotation();
    EXPECT_NEAR(glm::distance(object("FishCam").position(), fish * 0.1f), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(object("FrogCam").position(), fish * 0.02f), 0, 1e-4f);
    // The rotation eases far more slowly than the position: 0.004 a step against 0.02.
    EXPECT_TRUE(sameRotation(object("FrogCam").rotation(), FollowMotion::nlerp(identityRotation(), turned, 0.004f)));
    run(1);
    // One step from the set-up frame and 50 from the second just run. Each step leaves a fixed
    // share of the distance, so 0.9^51, about 0.5 %, remains for the fast camera and 0.98^51,
    // about 36 %, for the slow one.
    const float steps = 51;
    EXPECT_NEAR(glm::distance(object("FishCam").position(), fish), glm::length(fish) * std::pow(0.9f, steps), 1e-3f);
    EXPECT_NEAR(glm::distance(object("FrogCam").position(), fish), glm::length(fish) * std::pow(0.98f, steps), 1e-3f);
}

TEST_F(PropsTest, NlerpTakesTheShorterWayAndClampsItsShare) {
    const Quat a = identityRotation();
    const Quat b = angleAxis(90, axis::up);
    // -b is the same rotation as b but lies on the far side of the sphere, so the blend has to
    // flip its sign to take the short way.
    EXPECT_TRUE(sameRotation(FollowMotion::nlerp(a, -b, 1), b));
    // A share of 2 counts as 1 and a share of -1 as 0, so the blend never overshoots either end.
    EXPECT_TRUE(sameRotation(FollowMotion::nlerp(a, b, 2), b));
    EXPECT_TRUE(sameRotation(FollowMotion::nlerp(a, b, -1), a));
    EXPECT_NEAR(angleBetween(FollowMotion::nlerp(a, b, 0.5f) * axis::forward, axis::forward), 45, 1e-3f);
}

TEST_F(PropsTest, TheShowcaseCameraCirclesItsCentreLookingAtIt) {
    const Vec3 centre = object("Showcase").position();
    const float radius = glm::distance(object("ShowcaseCam").position(), centre);
    run(3);
    SceneObject& cam = object("ShowcaseCam");
    EXPECT_NEAR(glm::distance(cam.position(), centre), radius, 1e-3f);
    // The direction from which the circling began. The angle from it grows by 10 degrees a second,
    // about 30 by now, well below the 180 at which an unsigned angle would start to shrink.
    const Vec3 from = Vec3(0, 0, 20) - centre;
    EXPECT_NEAR(angleBetween(cam.position() - centre, from), 10 * Time::time(), 0.5f);
    // A small lag is allowed between the camera's movement and its aim.
    EXPECT_LT(angleBetween(cam.forward(), centre - cam.position()), 1.5f);
}

TEST_F(PropsTest, TheTurntableTurnsFiveDegreesASecond) {
    run(2);
    // Measured against the clock and not the 2 s just run, because the table was already turning
    // in the set-up frame.
    EXPECT_NEAR(object("Turntable").eulerAngles().y, 5 * Time::time(), 1e-3f);
}

TEST_F(PropsTest, TheDoorFollowsItsFlagsAndTwoSoundCallsPlayItOnce) {
    auto& door = component<DoorController>("Door");
    EXPECT_TRUE(door.closedDoor);
    frame();
    EXPECT_EQ(component<Animator>("Door").currentStateName(), "Closed");
    door.breakDoorForward = true;
    // Two frames, so that the flag can reach the animator and the animator can change state.
    frame();
    frame();
    EXPECT_EQ(component<Animator>("Door").currentStateName(), "BrokenForward");

    door.DoorSound();
    frame();
    // The clip is still playing, so this call must neither restart it nor add a record. Once it
    // has ended, the call further down plays it again.
    door.DoorSound();
    EXPECT_EQ(soundCount("play", "door_break"), 1);
    run(2.1f);
    EXPECT_FALSE(component<AudioSource>("Door").isPlaying()) << "over after the clip's length";
    door.DoorSound();
    EXPECT_EQ(soundCount("play", "door_break"), 2);
}

TEST_F(PropsTest, GlassBreaksOnItsFirstImpactAndIsGoneTenSecondsLaterWithItsShards) {
    object("Stone").setActive(true);
    // The disabled collider marks the moment of breaking, and it also keeps the stone from
    // striking the pane a second time.
    ASSERT_TRUE(runUntil([&] { return !component<BoxCollider>("Glass").enabled(); }, 2));
    const float broke = Time::time();
    EXPECT_FALSE(component<MeshRenderer>("Glass").enabled());
    SceneObject* shards = object("Glass").findChild("BrokenGlass");
    ASSERT_NE(shards, nullptr);
    // World scale is compared, since the shards hang under the pane and their local scale alone
    // would not show their size.
    EXPECT_NEAR(glm::distance(shards->lossyScale(), object("Glass").lossyScale()), 0, 1e-4f) << "the pane's size";
    EXPECT_NEAR(glm::distance(shards->position(), object("Glass").position()), 0, 1e-4f);
    EXPECT_EQ(soundCount("play", "glass_break"), 1);
    run(2);
    EXPECT_EQ(soundCount("play", "glass_break"), 1) << "no further impact";
    // 2 s have gone by already, so these 9 s reach just past the ten. The tolerance below allows
    // for a frame of rounding.
    ASSERT_TRUE(runUntil([&] { return !exists("Glass"); }, 9));
    EXPECT_NEAR(Time::time() - broke, 10, 0.03f);
    EXPECT_FALSE(exists("Glass/BrokenGlass"));
}

TEST_F(PropsTest, ATimedObjectGoesAfterItsDuration) {
    // With the set-up frame this makes 2.92 s, and the next wait goes to about 3.07 s, so the
    // object must vanish between the two.
    run(2.9f);
    EXPECT_TRUE(exists("Timed"));
    run(0.15f);
    EXPECT_FALSE(exists("Timed"));
}

TEST_F(PropsTest, TheIdleAnimationIsPlayedEveryFrame) {
    EXPECT_EQ(component<Animator>("Rex").currentStateName(), "Rex|Stand1B1");
    // A different animation is forced on, and a single frame must be enough for the idle to take
    // over again.
    component<Animator>("Rex").Play("Rex|Walk1");
    frame();
    EXPECT_EQ(component<Animator>("Rex").currentStateName(), "Rex|Stand1B1");
}

}  // namespace talon::test
