/*
 * Drives an Engine through short scripted scenes and checks which behaviour hooks run, in what
 * order, and what lookups and references report along the way. A test fills the fixture's scene
 * while it is still unloaded, calls load() to give it to the source and make it active, then
 * advances time with engine.frame(). Recorder behaviours append to one shared list, which the
 * tests compare as a whole or clear before the step of interest. Object references taken before
 * load() stay usable afterwards, because only ownership of the scene changes hands.
 */
#include "platform/core/EmptySceneSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talon {
namespace {

// Shared by the Recorders of a test, so entries from different objects keep their relative order.
// SetUp empties it, which keeps one test's entries out of the next.
std::vector<std::string> calls;

// Logs a hook as "id:hook", so comparing a single list checks both the order and the object
// concerned.
struct Recorder : Behaviour {
    std::string id;
    explicit Recorder(std::string name = "r") : id(std::move(name)) {}
    void OnCreate() override { calls.push_back(id + ":create"); }
    void OnBegin() override { calls.push_back(id + ":begin"); }
    void OnActivated() override { calls.push_back(id + ":activated"); }
    void OnDeactivated() override { calls.push_back(id + ":deactivated"); }
    void OnFrame() override { calls.push_back(id + ":frame"); }
    void OnLateFrame() override { calls.push_back(id + ":late"); }
    void OnPhysicsStep() override { calls.push_back(id + ":physics"); }
};

struct Idle : Behaviour {};

// Looks another object up while the scene wakes, as game code does in OnCreate.
struct Seeker : Behaviour {
    // Has to be set before the scene loads, since OnCreate reads it while the scene wakes.
    std::string wanted;
    SceneObject* found = nullptr;
    bool wantedWasActive = false;
    void OnCreate() override {
        found = Engine::current().find(wanted);
        // Sampled inside the hook, because a check after loading could not tell whether the object
        // was already active at that moment.
        wantedWasActive = found && found->activeInHierarchy();
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        // Not loaded yet: objects added now run no hooks until load().
        scene = std::make_unique<Scene>("Test", 0);
    }
    // A scene that is loaded into the engine as its active scene.
    Scene& load() {
        // Gives up ownership, so `scene` must not be used after load(); later objects come from
        // engine.createObject().
        source.handOver(std::move(scene));
        engine.setSceneSource(&source);
        return engine.loadSceneNow("Test");
    }
    // Declared before the engine, which is given a pointer to it: members are destroyed in reverse
    // order, so the source outlives the engine.
    EmptySceneSource source;
    Engine engine;
    std::unique_ptr<Scene> scene;
};

TEST_F(LifecycleTest, HooksRunInFrameOrderAndBeginOnlyOnce) {
    scene->createObject("A").addComponent<Recorder>("a");
    load();
    // Equal to the frame length, so each of the two frames holds one physics step.
    engine.clock().fixedDeltaTime = 0.02f;
    engine.frame(0.02f);
    engine.frame(0.02f);
    // Loading gives create and activated, the first frame gives begin, physics, frame and late,
    // and the second repeats the last three: 2 + 4 + 3 entries.
    std::vector<std::string> expected{"a:create", "a:activated", "a:begin", "a:physics", "a:frame",
                                      "a:late",   "a:physics",   "a:frame", "a:late"};
    EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, CreatedInactiveRunsCreateOnlyWhenActivated) {
    auto& o = scene->createObject("A");
    o.setActive(false);
    o.addComponent<Recorder>("a");
    load();
    engine.frame(0.016f);
    EXPECT_TRUE(calls.empty());
    // Waking happens inside setActive itself, while OnBegin waits for the next frame.
    o.setActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:create", "a:activated"}));
    engine.frame(0.016f);
    EXPECT_EQ(calls[2], "a:begin");
    o.setActive(false);
    o.setActive(true);
    // Switching off and on again repeats OnActivated but not OnCreate, hence one create against
    // two activations.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a:create"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a:activated"), 2);
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrameHooks) {
    auto& r = scene->createObject("A").addComponent<Recorder>("a");
    load();
    engine.frame(0.02f);
    r.setEnabled(false);
    // Drops what loading, the first frame and the switch-off logged, so only the disabled frame is
    // judged.
    calls.clear();
    engine.frame(0.02f);
    EXPECT_TRUE(calls.empty());
    r.setEnabled(true);
    engine.frame(0.02f);
    // No second begin, as that ran in the first frame. The physics entry relies on the engine's
    // default fixed step, which this test leaves alone.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:activated", "a:physics", "a:frame", "a:late"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildren) {
    auto& parent = scene->createObject("P");
    auto& child = scene->createObject("C");
    child.setParent(&parent);
    child.addComponent<Recorder>("c");
    load();
    calls.clear();
    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag is untouched; it is inactive only through its parent.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"c:deactivated"}));
}

TEST_F(LifecycleTest, RefReadsAbsentAfterDestroyAtEndOfFrame) {
    load();
    auto& o = engine.createObject("Doomed");
    auto& r = o.addComponent<Idle>();
    Ref<SceneObject> object = &o;
    Ref<Idle> component = &r;
    engine.destroy(o);
    // destroy() only schedules the removal, so the object can still be reached until the frame
    // ends.
    EXPECT_TRUE(object);
    engine.frame(0.016f);
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
}

TEST_F(LifecycleTest, DelayedDestroyUsesScaledTime) {
    load();
    Ref<SceneObject> o = &engine.createObject("Later");
    engine.destroy(*o, 0.5f);
    engine.clock().timeScale = 0;
    // 6 s of unscaled time, far beyond the 0.5 s delay, but at scale 0 none of it counts.
    for (int i = 0; i < 60; ++i) engine.frame(0.1f);
    EXPECT_TRUE(o);
    engine.clock().timeScale = 1;
    // 0.6 s of scaled time: one frame more than the delay needs, which leaves room for float
    // rounding.
    for (int i = 0; i < 6; ++i) engine.frame(0.1f);
    EXPECT_FALSE(o);
}

TEST_F(LifecycleTest, FindByTagNamePathAndType) {
    auto& bird = scene->createObject("Bird");
    bird.setTag("Player");
    auto& wing = scene->createObject("Wing");
    wing.setParent(&bird);
    wing.addComponent<Idle>();
    auto& hidden = scene->createObject("Hidden");
    hidden.setActive(false);
    load();
    EXPECT_EQ(engine.findWithTag("Player"), &bird);
    EXPECT_EQ(engine.find("Wing"), &wing);
    EXPECT_EQ(engine.find("Bird/Wing"), &wing);
    // find() passes over inactive objects, while findPath() below returns them.
    EXPECT_EQ(engine.find("Hidden"), nullptr);
    EXPECT_EQ(engine.findPath("Hidden"), &hidden);
    EXPECT_EQ(engine.findObjectOfType<Idle>(), wing.getComponent<Idle>());
}

TEST_F(LifecycleTest, OnCreateFindsObjectsListedLaterInTheScene) {
    auto& seeker = scene->createObject("First").addComponent<Seeker>();
    seeker.wanted = "Later";
    // Created after the seeker, so the lookup must succeed while the scene is still partway
    // through waking.
    auto& later = scene->createObject("Later");
    later.addComponent<Recorder>("later");
    load();
    EXPECT_EQ(seeker.found, &later);
    EXPECT_TRUE(seeker.wantedWasActive);
    EXPECT_EQ(calls, (std::vector<std::string>{"later:create", "later:activated"}));
}

TEST_F(LifecycleTest, AnObjectSwitchedOffByAnEarlierHookNeverWakes) {
    struct Switcher : Behaviour {
        Ref<SceneObject> target;
        void OnCreate() override { target->setActive(false); }
    };
    auto& switcher = scene->createObject("First").addComponent<Switcher>();
    auto& later = scene->createObject("Later");
    later.addComponent<Recorder>("later");
    // Must be set before load(), as OnCreate dereferences it without a check.
    switcher.target = &later;
    load();
    EXPECT_TRUE(calls.empty()) << "neither created nor deactivated: it never woke";
    // Being skipped during the load does not use up the wake: the first activation still runs
    // OnCreate.
    later.setActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"later:create", "later:activated"}));
}

TEST_F(LifecycleTest, KeptObjectsSurviveSceneChange) {
    auto& keeper = scene->createObject("Keeper");
    scene->createObject("Local");
    load();
    engine.keepAcrossScenes(keeper);
    Ref<SceneObject> kept = &keeper;
    Ref<SceneObject> local = engine.findPath("Local");
    // Only a request; the change takes place during the next frame, so the references are checked
    // after it.
    engine.loadScene("Test");
    engine.frame(0.016f);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(kept->activeInHierarchy());
    EXPECT_FALSE(local);
}

}  // namespace
}  // namespace talon
