/*
 * Pins down the camera's geometry and selection rules against a live engine, then the run-wide
 * screen state and the strict reading of a mesh shape from scene data. The fixture loads a scene
 * from an empty source, and tests place cameras in it through one helper, then compare projected
 * points and rays with hand-computed values. Screen points are pixels in a 1920 by 1080 frame with
 * the origin at the bottom left, and their z is depth in front of the camera. The selection tests
 * are sequences: each expectation depends on the cameras made, disabled or retagged in the steps
 * before it.
 */
#include "platform/core/Content.h"
#include "platform/core/EmptySceneSource.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderLibrary.h"
#include "platform/render/Screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace talon {
namespace {

using ::testing::HasSubstr;

// Compares axis by axis within 0.001 and carries on after a miss, so one wrong vector reports each
// axis that is off. Failures point at these lines, not at the caller.
void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before each test of the fixture, so registration is repeated when several tests
        // share a process and has to tolerate that. The source is handed over before the scene is
        // loaded.
        registerRenderLibrary();
        engine.setSceneSource(&source);
        engine.loadSceneNow("Test");
    }
    // Makes a new object on each call, and earlier cameras stay in the scene. With the default tag
    // the camera competes for `Camera::main()`; pass another tag to keep it out. The engine owns
    // the result, so the reference dies with its object.
    Camera& cameraAt(Vec3 position, Vec3 euler, const char* tag = "MainCamera") {
        auto& object = engine.createObject("Camera");
        object.setTag(tag);
        object.setPosition(position);
        object.setEulerAngles(euler);
        return object.addComponent<Camera>();
    }
    // Declared before the engine, which keeps a pointer to it: members are destroyed in reverse
    // order, so the source outlives its user.
    EmptySceneSource source;
    Engine engine;
};

TEST_F(CameraTest, RayThroughTheScreenCentreGoesAlongForward) {
    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        Camera& camera = cameraAt({1, 2, 3}, {30, 90, 0});
        camera.orthographic = orthographic;
        Ray ray = camera.ScreenPointToRay({960, 540});
        expectNear(ray.direction, camera.object().forward());
        // The ray starts on the near plane, not at the camera's own position, in both projections.
        expectNear(ray.origin, camera.object().position() + camera.object().forward() * camera.nearClip);
    }
}

TEST_F(CameraTest, ScreenCornersMapToTheEdgesOfTheView) {
    Camera& camera = cameraAt({0, 0, 0}, {0, 0, 0});
    camera.fieldOfView = 90;  // half height at 1 m: 1; half width: 16/9
    // The field of view is vertical: tan(90 / 2) = 1 gives the half height at depth 1, and the
    // aspect ratio widens it to about 1.78.
    const float halfWidth = 1920.0f / 1080.0f;
    struct Case {
        Vec2 screen;
        Vec3 through;
    };
    const Case cases[] = {
        {{0, 0}, {-halfWidth, -1, 1}},  // bottom-left is the origin
        {{1920, 1080}, {halfWidth, 1, 1}},  // top-right
        {{1920, 540}, {halfWidth, 0, 1}},  // right edge: +X is right
        {{960, 1080}, {0, 1, 1}},  // top edge: +Y is up
    };
    for (const Case& c : cases) {
        Ray ray = camera.ScreenPointToRay(c.screen);
        // `through` lies at depth 1 and is longer than 1 at the edges, while ray directions have
        // unit length, hence the normalize.
        expectNear(ray.direction, glm::normalize(c.through));
        // Depth is measured along forward, not along the ray: the top-right corner times 5 is
        // (8.89, 5, 5), about 11.4 from the camera, yet its screen z is 5.
        expectNear(camera.WorldToScreenPoint(c.through * 5.0f), Vec3(c.screen, 5));
        expectNear(camera.ScreenToWorldPoint(Vec3(c.screen, 5)), c.through * 5.0f);
    }
}

TEST_F(CameraTest, WorldToScreenRoundTripsThroughAnyPose) {
    for (bool orthographic : {false, true}) {
        Camera& camera = cameraAt({4, 10, -6}, {35, 200, 10});
        camera.orthographic = orthographic;
        camera.fieldOfView = 50;
        Vec3 world = camera.ScreenToWorldPoint({300, 800, 12});
        expectNear(camera.WorldToScreenPoint(world), {300, 800, 12});
        Ray ray = camera.ScreenPointToRay({300, 800});
        // Projects the point onto the unit-length ray. `getPoint(along)` is then the ray's nearest
        // point to `world`, and the two agree just when the ray passes through it.
        float along = glm::dot(world - ray.origin, ray.direction);
        expectNear(ray.getPoint(along), world);
    }
}

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    // Made before the others, so creation order alone would choose it; its tag is what keeps it
    // out.
    Camera& minimap = cameraAt({}, {}, "Untagged");
    Camera& first = cameraAt({}, {});
    Camera& second = cameraAt({}, {});
    EXPECT_EQ(Camera::main(), &first);
    // Disabling the component and deactivating its object are separate switches, and either one
    // takes a camera out of the running.
    first.setEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    second.object().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // The tag is looked at when `main()` is asked, so a camera retagged after creation counts at
    // once.
    minimap.object().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), &minimap);
    engine.destroyImmediate(minimap.object());
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ALevelHorizonTakesTheRollOutOfTheViewAndKeepsItsForward) {
    // Pitched down 20 degrees, rolled 15: a point level with the camera, off to its right.
    Camera& camera = cameraAt({0, 0, 0}, {20, 40, 15});
    const Vec3 aside = camera.object().position() + camera.object().forward() * 10.0f;
    // The cross product gives the horizontal direction to the camera's right; its length is cos
    // 20, so it is normalized before being scaled to 3. With a roll of 15 the point sits 3 * sin
    // 15 = 0.78 off the centre row at depth 10. This has to be measured before `levelHorizon` is
    // switched on.
    const Vec3 rolled = camera.WorldToScreenPoint(aside + glm::normalize(glm::cross(axis::up, camera.object().forward())) * 3.0f);
    camera.levelHorizon = true;
    const Vec3 level = camera.WorldToScreenPoint(aside + glm::normalize(glm::cross(axis::up, camera.object().forward())) * 3.0f);
    const Vec3 centre = camera.WorldToScreenPoint(aside);
    EXPECT_NEAR(centre.x, 960, 0.01);
    EXPECT_NEAR(centre.y, 540, 0.01) << "still looking where the object looks";
    EXPECT_NEAR(level.y, 540, 0.01) << "a point beside the centre along the horizon stays on the centre's row";
    EXPECT_GT(std::abs(rolled.y - 540), 50) << "the rolled view tilts it";
    // Rules out a view levelled upside down, which would also keep the point on the centre's row.
    EXPECT_GT(level.x, 960);
}

TEST_F(CameraTest, ShowingIsTheLiveCameraOfHighestDepthTheMainOneAmongEquals) {
    EXPECT_EQ(Camera::showing(), nullptr);
    Camera& zoom = cameraAt({}, {}, "Untagged");
    Camera& eat = cameraAt({}, {}, "Untagged");
    EXPECT_EQ(Camera::showing(), &eat) << "equal depths: the later made";
    // Depth outranks creation order: `zoom` was made first and still wins.
    zoom.depth = 2;
    EXPECT_EQ(Camera::showing(), &zoom);
    Camera& main = cameraAt({}, {});
    EXPECT_EQ(Camera::showing(), &zoom) << "a deeper camera draws over the main one";
    zoom.setEnabled(false);
    EXPECT_EQ(Camera::showing(), &main) << "equal depths: the main camera";
    Camera& later = cameraAt({}, {}, "Untagged");
    EXPECT_EQ(Camera::showing(), &main) << "equal depths: the main camera before a later one";
    // With the main camera gone, `eat` and `later` are both live at equal depth, so the later made
    // one shows.
    main.object().setActive(false);
    EXPECT_EQ(Camera::showing(), &later);
    later.object().setActive(false);
    eat.object().setActive(false);
    EXPECT_EQ(Camera::showing(), nullptr);
}

TEST(ScreenTest, ReferenceFrameAndOrientationResetPerRun) {
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    // Changed before an engine exists, so that the engine's construction is what has to put the
    // orientation back.
    Screen::orientation = ScreenOrientation::Portrait;
    Engine engine;
    EXPECT_EQ(Screen::orientation, ScreenOrientation::LandscapeLeft);
}

TEST(MeshRendererTest, ShapeIsReadByNameStrictly) {
    registerRenderLibrary();
    auto root = std::filesystem::temp_directory_path() / "talon-render-mesh";
    std::filesystem::create_directories(root);
    // The stream is a temporary, closed and flushed at the end of the statement, so the file is
    // complete before `Content` is made on the folder.
    std::ofstream(root / "build.json") << R"({"scenes": ["Test"]})";
    Engine engine;
    Content content(engine, root);
    // Turns success and refusal alike into a string, so each case is one comparison. `shape` is
    // taken as Json rather than text, which lets a case pass a number.
    auto build = [&](Json shape) {
        Json doc{{"name", "Test"},
                 {"objects",
                  {{{"name", "Rock"},
                    {"components", {{{"type", "MeshRenderer"}, {"shape", shape}, {"model", "rock_a"}, {"color", {0.5, 0.5, 0.5, 1}}}}}}}}};
        try {
            auto scene = content.buildScene(doc, "scenes/Test.json");
            auto* r = scene->findPath("Rock")->getComponent<MeshRenderer>();
            return std::string(meshShapeName(r->shape)) + " " + r->model + " " + std::to_string(r->color.r);
        } catch (const ContentError& e) {
            return std::string(e.what());
        }
    };
    EXPECT_EQ(build("model"), "model rock_a 0.500000");
    EXPECT_EQ(build("capsule").substr(0, 7), "capsule");
    // The message names the scene file, then the path to the offending value inside it, then the
    // accepted names.
    EXPECT_EQ(build("cube"),
              "scenes/Test.json: /objects/0/components/0/shape: expected a shape (box, sphere, capsule, plane or model), got \"cube\"");
    EXPECT_THAT(build(2), HasSubstr("expected a shape"));
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace talon
