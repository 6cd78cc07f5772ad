/*
 * Checks scene changes, immediate, deferred and in the background, against a source that knows two
 * scenes, and separately the ranges and repeatability of Random. The fixture loads "Menu" at once
 * and then sets a simulated load time, so tests can watch progress as they push frames of 0.1 s.
 * Which scene is live shows in the active scene's name and in its root object. A hand-operated
 * AsyncOperation shows how a routine waits on an operation.
 */
#include "platform/core/Engine.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

namespace talon {
namespace {

struct TwoScenes : SceneSource {
    std::vector<std::string> names{"Menu", "Level"};
    int built = 0;
    const std::vector<std::string>& buildList() const override { return names; }
    std::unique_ptr<Scene> buildScene(const std::string& name) override {
        ++built;
        auto it = std::find(names.begin(), names.end(), name);
        // Throwing is how this source reports an unknown name; the engine turns it into a call of
        // onSceneLoadError.
        if (it == names.end()) throw std::runtime_error("no scene " + name);
        // The position in `names` becomes the build index, so loading by number and by name reach
        // the same scene.
        auto scene = std::make_unique<Scene>(name, static_cast<int>(it - names.begin()));
        // Named after its scene, so a find() tells which scene's objects are present.
        scene->createObject(name + "Root");
        return scene;
    }
};

// Finishes only when a test sets `done`, which puts the moment of completion under the test's
// control.
struct Flag : AsyncOperation {
    bool done = false;
    bool isDone() const override { return done; }
};

struct Loader : Behaviour {
    std::vector<std::string> steps;
    // Holding the shared_ptr by value keeps the operation alive in the coroutine frame for the
    // whole wait.
    Routine waitFor(std::shared_ptr<AsyncOperation> op) {
        co_await op;
        steps.push_back("done");
    }
};

class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.setSceneSource(&source);
        engine.loadSceneNow("Menu");
        engine.sceneLoadSeconds = 0.5f;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(0.1f);
    }
    TwoScenes source;
    Engine engine;
};

TEST_F(SceneLoadTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    auto op = engine.loadSceneAsync(1);
    op->allowSceneActivation = false;
    // 0.3 s of the 0.5 s load time: under way, but below the 0.9 at which it holds.
    frames(3);
    EXPECT_GT(op->progress(), 0.0f);
    EXPECT_LT(op->progress(), 0.9f);
    // 1.3 s in total, well past the load time, so only the withheld permission keeps the old scene
    // active.
    frames(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine.activeScene()->name(), "Menu");
    op->allowSceneActivation = true;
    frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(engine.activeScene()->name(), "Level");
    EXPECT_EQ(engine.find("MenuRoot"), nullptr);
    EXPECT_NE(engine.find("LevelRoot"), nullptr);
}

TEST_F(SceneLoadTest, SceneChangeByNameOrPositionHappensAtTheEndOfTheFrame) {
    engine.loadScene(1);
    // The request alone changes nothing; code later in the same frame still sees the old scene.
    EXPECT_EQ(engine.activeScene()->name(), "Menu");
    frames(1);
    EXPECT_EQ(engine.activeScene()->name(), "Level");
    EXPECT_EQ(engine.activeScene()->buildIndex(), 1);
}

TEST_F(SceneLoadTest, AFailedLoadKeepsTheCurrentScene) {
    std::string failed;
    engine.onSceneLoadError = [&](const std::string& name, const std::string&) { failed = name; };
    engine.loadScene("Nowhere");
    frames(1);
    EXPECT_EQ(failed, "Nowhere");
    EXPECT_EQ(engine.activeScene()->name(), "Menu");
}

TEST_F(SceneLoadTest, ARoutineAwaitingAnOperationResumesOnceItIsDone) {
    auto& loader = engine.createObject("L").addComponent<Loader>();
    auto flag = std::make_shared<Flag>();
    loader.StartRoutine(loader.waitFor(flag));
    frames(3);
    EXPECT_TRUE(loader.steps.empty());
    flag->done = true;
    frames(1);
    EXPECT_EQ(loader.steps, std::vector<std::string>{"done"});
}

TEST(RandomTest, IntegerDrawsExcludeTheTopAndFloatDrawsIncludeBothEnds) {
    Random::seed(3);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        // 50 possible values over 2000 draws give about 40 hits on each, so the lower bound is
        // practically certain to turn up, and the fixed seed makes the outcome repeatable.
        int n = Random::range(50, 100);
        ASSERT_GE(n, 50);
        ASSERT_LT(n, 100);
        sawMin = sawMin || n == 50;
        float f = Random::range(0.5f, 0.75f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 0.75f);
    }
    EXPECT_TRUE(sawMin);
    // An empty integer range returns its lower bound.
    EXPECT_EQ(Random::range(5, 5), 5);
    Random::seed(3);
    int first = Random::range(0, 1000);
    Random::seed(3);
    EXPECT_EQ(Random::range(0, 1000), first) << "a seed repeats its draws";
}

}  // namespace
}  // namespace talon
