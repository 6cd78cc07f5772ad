/*
 * Checks the animator and the older clip player by running them through whole engine frames, and
 * checks how both are read from content. The frame tests fill a scene in code, hand it to the
 * engine with `load()`, advance it in steps of 0.1 s and then read the component through the
 * reference they took before loading. The content tests build a scene from a JSON document instead
 * and look at the resolved controller or at the exact place an error message names.
 */
#include "platform/anim/AnimLibrary.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorMoveReceiver.h"
#include "platform/core/Content.h"
#include "platform/core/EmptySceneSource.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace talon {
namespace {

using ::testing::HasSubstr;

// Glide moves 2 units a second along its local Z. Dive starts on the Strike trigger and returns at
// `exitTime` 1, the end of its 0.5 s clip. No start state is named; the tests expect the first one
// listed, Glide.
constexpr const char* kHawk = R"({
  "parameters": [{"name": "Strike", "type": "trigger"}, {"name": "Speed", "type": "float"}],
  "layers": [ {
    "name": "Base",
    "states": [
      {"name": "Glide", "clip": "glide", "loop": true, "rootMotion": [0, 0, 2]},
      {"name": "Dive", "clip": "dive", "length": 0.5, "rootMotion": [0, -4, 0]}
    ],
    "transitions": [
      {"from": "Glide", "to": "Dive", "conditions": [{"parameter": "Strike", "mode": "if"}]},
      {"from": "Dive", "to": "Glide", "exitTime": 1}
    ]
  } ]
})";

// Each call makes a new controller object, so two results count as different controllers although
// their content is the same.
std::shared_ptr<const AnimatorController> hawk() {
    return std::make_shared<const AnimatorController>(AnimatorController::fromJson(Json::parse(kHawk), "hawk.json"));
}

/// A content folder in a temporary directory, with the files a test writes into it.
struct TempContent {
    // The test's name keeps the folders of different tests apart. Create it only inside a running
    // test, and one at a time: a second one would share the path, and the first to go would delete
    // it.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
        ("talon-anim-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempContent() {
        std::filesystem::create_directories(root / "anim");
        write("build.json", R"({"scenes": ["Test"]})");
    }
    ~TempContent() { std::filesystem::remove_all(root); }
    // Only `anim` exists below the root, and a stream does not create folders: a file for another
    // subfolder needs that folder made first.
    void write(const std::string& relative, const std::string& text) const { std::ofstream(root / relative) << text; }
};

/// An engine whose single scene is built in code and then loaded.
class AnimSceneTest : public ::testing::Test {
protected:
    // Runs before each test in the same process, so the registration has to bear being repeated.
    void SetUp() override { registerAnimLibrary(); }
    // Moves the scene out, which leaves `scene` empty: a second load in one test needs a new
    // `Scene` first. The objects themselves are not copied, so references to components taken
    // earlier stay usable.
    Scene& load() {
        source.handOver(std::move(scene));
        engine.setSceneSource(&source);
        return engine.loadSceneNow("Test");
    }
    void frames(int count, float dt = 0.1f) {
        for (int i = 0; i < count; ++i) engine.frame(dt);
    }
    // Declared before the engine so that it is destroyed after it, as the engine is given its
    // address.
    EmptySceneSource source;
    Engine engine;
    std::unique_ptr<Scene> scene = std::make_unique<Scene>("Test", 0);
};

TEST_F(AnimSceneTest, TriggerFiresItsTransitionInTheNextFrameAndExitTimeReturns) {
    auto& bird = scene->createObject("Bird").addComponent<Animator>();
    bird.controller = hawk();
    load();
    engine.frame(0.1f);
    EXPECT_EQ(bird.currentClipName(), "glide");

    bird.SetTrigger("Strike");
    EXPECT_TRUE(bird.GetBool("Strike"));
    engine.frame(0.1f);
    EXPECT_TRUE(bird.isInState("Dive"));
    EXPECT_EQ(bird.currentClipName(), "dive");
    EXPECT_FALSE(bird.GetBool("Strike")) << "the transition consumed its trigger";

    // Five frames of 0.1 s make up the 0.5 s of Dive, where its exit time falls.
    frames(5);
    EXPECT_TRUE(bird.isInState("Glide")) << "the dive ends by exit time after its 0.5 s";
}

/// Takes the root motion over and remembers what the animator offered.
struct Steering : Behaviour, AnimatorMoveReceiver {
    Vec3 offered{0};
    int calls = 0;
    void OnAnimatorMove() override {
        offered += object().getComponent<Animator>()->deltaPosition();
        ++calls;
    }
};

TEST_F(AnimSceneTest, RootMotionMovesTheObjectAlongItsOwnAxesUnlessFrozenOrTakenOver) {
    struct Case {
        const char* name;
        bool applyRootMotion;
        float speed;
        bool disabled;
        float timeScale;
        bool receiver;
        Vec3 moved;
    };
    // Facing +X (yaw 90), so the state's local forward velocity of 2 m/s runs along world +X.
    const Case cases[] = {
        {"applied", true, 1, false, 1, false, {2, 0, 0}},      {"double speed", true, 2, false, 1, false, {4, 0, 0}},
        {"not applied", false, 1, false, 1, false, {0, 0, 0}}, {"disabled", true, 1, true, 1, false, {0, 0, 0}},
        {"time stopped", true, 1, false, 0, false, {0, 0, 0}}, {"game code moves it", true, 1, false, 1, true, {0, 0, 0}},
    };
    // Ten frames of 0.1 s make one second, so 2 m/s gives 2 m, and speed 2 gives 4 m.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene = std::make_unique<Scene>("Test", 0);
        auto& object = scene->createObject("Bird");
        object.setLocalEulerAngles({0, 90, 0});
        auto& animator = object.addComponent<Animator>();
        animator.controller = hawk();
        animator.applyRootMotion = c.applyRootMotion;
        animator.speed = c.speed;
        animator.setEnabled(!c.disabled);
        Steering* steering = c.receiver ? &object.addComponent<Steering>() : nullptr;
        load();
        // The time scale is static and outlives the scene, so it is set back to 1 before the next
        // case loads.
        Time::setTimeScale(c.timeScale);
        frames(10);
        Time::setTimeScale(1);
        Vec3 moved = object.position();
        EXPECT_NEAR(moved.x, c.moved.x, 1e-4f);
        EXPECT_NEAR(moved.y, c.moved.y, 1e-4f);
        EXPECT_NEAR(moved.z, c.moved.z, 1e-4f);
        if (steering) {
            EXPECT_EQ(steering->calls, 10);
            // The offered motion is already in world axes: the local forward motion arrives as x
            // because the bird is turned by 90 degrees.
            EXPECT_NEAR(steering->offered.x, 2, 1e-4f) << "the receiver is offered the motion the animator held back";
        }
    }
}

TEST_F(AnimSceneTest, DisabledAnimatorHoldsItsStateAndParametersStillSet) {
    auto& bird = scene->createObject("Bird").addComponent<Animator>();
    bird.controller = hawk();
    load();
    bird.setEnabled(false);
    // The trigger is kept, not consumed, through the three disabled frames, and fires in the first
    // frame after enabling.
    bird.SetTrigger("Strike");
    frames(3);
    EXPECT_TRUE(bird.isInState("Glide"));
    EXPECT_EQ(bird.rootMotionVelocity(), Vec3(0));
    bird.setEnabled(true);
    engine.frame(0.1f);
    EXPECT_TRUE(bird.isInState("Dive"));
}

TEST_F(AnimSceneTest, WithoutControllerReadsAsDefaultsAndReplacingItRestarts) {
    auto& bird = scene->createObject("Bird").addComponent<Animator>();
    load();
    // Without a controller there is no parameter to hold the value, so it is dropped and not kept
    // for a later one.
    bird.SetFloat("Speed", 3);
    engine.frame(0.1f);
    EXPECT_EQ(bird.GetFloat("Speed"), 0);
    EXPECT_EQ(bird.currentClipName(), "");
    EXPECT_EQ(bird.stateMachine(), nullptr);

    bird.controller = hawk();
    bird.SetFloat("Speed", 3);
    // Leaves the start state so that the restart below shows. No frame runs in between: the new
    // controller takes effect by the next read.
    bird.Play("Dive");
    EXPECT_EQ(bird.GetFloat("Speed"), 3);
    bird.controller = hawk();
    EXPECT_EQ(bird.GetFloat("Speed"), 0) << "another controller starts from its defaults";
    EXPECT_TRUE(bird.isInState("Glide"));
}

TEST_F(AnimSceneTest, ControllerComesFromContentByNameAndBadFilesNameThemselves) {
    TempContent folder;
    folder.write("anim/Hawk.json", kHawk);
    folder.write("anim/Broken.json", R"({"layers": [{"name": "Base", "states": [{"name": "A", "length": -1}]}]})");
    Content content(engine, folder.root);
    registerAnimAssets(content);
    // A brace list whose entries are all pairs led by a string becomes an object, so the extra
    // braces make `objects` and `components` arrays of one.
    auto sceneWith = [](const char* controller) {
        return Json{
            {"name", "Test"},
            {"objects",
             {{{"name", "Bird"}, {"components", {{{"type", "Animator"}, {"controller", controller}, {"applyRootMotion", true}}}}}}}};
    };

    // The document is passed in memory; `scenes/Test.json` is never written and only tells errors
    // where they belong.
    auto built = content.buildScene(sceneWith("Hawk"), "scenes/Test.json");
    auto* animator = built->findPath("Bird")->getComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->controller, nullptr);
    EXPECT_EQ(animator->controller, content.asset<const AnimatorController>("Hawk")) << "loaded once and shared";
    // A controller is written back as its name, not as its content.
    EXPECT_EQ(animator->typeInfo()->field("controller")->write(animator), "Hawk");

    auto errorOf = [&](const char* name) {
        try {
            content.buildScene(sceneWith(name), "scenes/Test.json");
        } catch (const ContentError& e) {
            return std::string(e.what());
        }
        // Returned when nothing is thrown, so a faulty file that is accepted fails the match.
        return std::string("no error");
    };
    EXPECT_THAT(errorOf("Broken"), HasSubstr("anim/Broken.json: /layers/0/states/0/length: "));
    EXPECT_THAT(errorOf("Missing"), HasSubstr("anim/Missing.json"));
    EXPECT_THAT(errorOf("../Hawk"), HasSubstr("expected a controller name without folders"));
}

TEST_F(AnimSceneTest, LegacyAnimationPlaysItsDefaultClipAndStopsAtItsEnd) {
    auto& animation = scene->createObject("Door").addComponent<Animation>();
    animation.setClips({{"open", 0.5f, false}, {"idle", 1.0f, true}});
    animation.clip = "open";
    load();
    EXPECT_TRUE(animation.isPlaying("open"));
    // Four frames reach 0.4 s of the 0.5 s clip; the fifth reaches its end.
    frames(4);
    EXPECT_TRUE(animation.isPlaying());
    engine.frame(0.1f);
    EXPECT_FALSE(animation.isPlaying()) << "a clip that does not loop stops after its length";

    animation.Play("idle");
    // Three seconds are three rounds of the 1 s clip, so only looping keeps it playing.
    frames(30);
    EXPECT_TRUE(animation.isPlaying("idle"));
    animation.Stop();
    EXPECT_FALSE(animation.isPlaying());
}

TEST_F(AnimSceneTest, LegacyClipListIsReadStrictly) {
    TempContent folder;
    Content content(engine, folder.root);
    auto errorOf = [&](Json clips) {
        Json doc{{"name", "Test"}, {"objects", {{{"name", "Door"}, {"components", {{{"type", "Animation"}, {"clips", clips}}}}}}}};
        try {
            content.buildScene(doc, "scenes/Test.json");
        } catch (const ContentError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    const std::string at = "scenes/Test.json: /objects/0/components/0/clips";
    // The later of two equal names is blamed, hence index 1.
    EXPECT_EQ(errorOf({{{"name", "open"}, {"length", 1}}, {{"name", "open"}, {"length", 2}}}),
              at + "/1/name: a second clip named \"open\"");
    EXPECT_EQ(errorOf({{{"name", "open"}, {"length", 0}}}), at + "/0/length: expected a length in seconds above 0, got 0");
    EXPECT_EQ(errorOf({{{"name", "open"}, {"length", 1}, {"speed", 2}}}),
              at + "/0/speed: unknown key of a clip (expected one of: name, length, loop)");
    EXPECT_EQ(errorOf({{{"name", "open"}, {"length", 1}, {"loop", true}}}), "no error");
}

}  // namespace
}  // namespace talon
