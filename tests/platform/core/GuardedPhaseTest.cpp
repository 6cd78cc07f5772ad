// Hooks that change the structure of the game while the engine walks it: scene loads, destroys,
// new objects, and the calls the engine refuses meanwhile.
#include "platform/core/EmptySceneSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace talon {
namespace {

// Shared by all Counters and cleared in SetUp. An entry appears with the first OnFrame, so a name
// missing from the map means that its hook did not run. It lies outside the components, so counts
// outlast destroyed ones.
std::map<std::string, int> frames;

// Counts its OnFrame and OnBegin calls by name, and runs an action from its first OnFrame.
struct Counter : Behaviour {
    std::string name;
    // Receives the Counter whose hook is running, so an action can destroy or rename its own
    // component.
    std::function<void(Counter&)> onFirstFrame;
    int begins = 0;
    void OnBegin() override { ++begins; }
    void OnFrame() override {
        ++frames[name];
        // The action is taken out of the member before it runs, so it runs once even if it throws.
        // The count is made first, under the name the Counter had before the action.
        if (auto action = std::exchange(onFirstFrame, {})) action(*this);
    }
};

class GuardedPhaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        frames.clear();
        engine.setSceneSource(&source);
        engine.loadSceneNow("First");
        // Collects the engine's reports of exceptions as text, so a test can require that there
        // are none or look for a refusal.
        engine.exceptionReporter = [&](const std::string& m) { reported.push_back(m); };
    }
    // Objects that are given the same name share one count.
    Counter& add(const std::string& name) {
        auto& c = engine.createObject(name).addComponent<Counter>();
        c.name = name;
        return c;
    }
    EmptySceneSource source{{"First", "Second"}};
    Engine engine;
    std::vector<std::string> reported;
};

TEST_F(GuardedPhaseTest, AHookThatLoadsASceneAtOnceLeavesTheWalkWhole) {
    // Kept behaviours around one that leaves the scene: its removal must not shift the others.
    Counter* loader = nullptr;
    // The loader stands second of four and is the one not kept, so dropping it from the hook list
    // could make the walk skip "kept 2".
    for (const char* name : {"kept 1", "loader", "kept 2", "kept 3"}) {
        Counter& c = add(name);
        if (c.name == "loader")
            loader = &c;
        else
            engine.keepAcrossScenes(c.object());
    }
    Scene* loaded = nullptr;
    loader->onFirstFrame = [&](Counter&) {
        // Returns the new scene at once, though it is not loaded yet and "First" stays active
        // until the hooks have run.
        loaded = &engine.loadSceneNow("Second");
        EXPECT_FALSE(loaded->loaded()) << "the load waits for the end of the phase";
        EXPECT_EQ(engine.activeScene()->name(), "First");
    };
    engine.frame(0.016f);
    EXPECT_EQ(frames, (std::map<std::string, int>{{"kept 1", 1}, {"loader", 1}, {"kept 2", 1}, {"kept 3", 1}}));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(engine.activeScene(), loaded);
    engine.frame(0.016f);
    // The loader stays at 1 because its object left with the first scene; the pointer to it must
    // not be used after the first frame.
    EXPECT_EQ(frames, (std::map<std::string, int>{{"kept 1", 2}, {"loader", 1}, {"kept 2", 2}, {"kept 3", 2}}));
    EXPECT_TRUE(reported.empty());
}

TEST_F(GuardedPhaseTest, AHookThatDestroysTheNextHooksObjectOrItsOwn) {
    Counter& a = add("a");
    Counter& b = add("b");
    Counter& c = add("c");
    Ref<Counter> next = &b;
    // Runs before b has had its turn in this frame, so b must be dropped from a walk already under
    // way.
    a.onFirstFrame = [&](Counter&) {
        engine.destroyImmediate(b.object());
        EXPECT_FALSE(next) << "a Ref reads absent at once";
        EXPECT_EQ(engine.findPath("b"), nullptr);
    };
    Ref<Counter> self = &c;
    c.onFirstFrame = [&](Counter& me) {
        engine.destroyImmediate(me.object());
        // Writes to a component that is already destroyed. The count below still reads "c" because
        // it was made before this rename.
        me.name = "c, still in its hook";  // its memory lives to the end of the phase
    };
    engine.frame(0.016f);
    // There is no entry for b at all: its hook did not run even in the frame that destroyed it.
    EXPECT_EQ(frames, (std::map<std::string, int>{{"a", 1}, {"c", 1}}));
    EXPECT_FALSE(self);
    engine.frame(0.016f);
    EXPECT_EQ(frames, (std::map<std::string, int>{{"a", 2}, {"c", 1}}));
}

TEST_F(GuardedPhaseTest, AHookThatCreatesObjects) {
    add("first").onFirstFrame = [&](Counter&) {
        // Enough to move the hook list in memory while it is walked.
        for (int i = 0; i < 100; ++i) add("made");
    };
    add("last");
    engine.frame(0.016f);
    EXPECT_EQ(frames, (std::map<std::string, int>{{"first", 1}, {"last", 1}})) << "new behaviours wait for their OnBegin";
    engine.frame(0.016f);
    // The hundred new Counters share the name "made", so 100 means one OnFrame each.
    EXPECT_EQ(frames, (std::map<std::string, int>{{"first", 2}, {"last", 2}, {"made", 100}}));
    for (Counter* c : engine.findObjectsOfType<Counter>()) EXPECT_EQ(c->begins, 1);
}

TEST_F(GuardedPhaseTest, CallsThatCannotWaitAreRefusedFromHooks) {
    // Both would tear at the walk they are called from: one starts a frame inside a frame, the
    // other removes the scenes being walked.
    const std::vector<std::pair<std::string, std::function<void()>>> cases{
        {"frame", [&] { engine.frame(0.016f); }},
        {"unloadAll", [&] { engine.unloadAll(); }},
    };
    // Counters from earlier rounds stay in the scene, but their actions are spent, so each round
    // expects exactly one report.
    for (auto& [call, action] : cases) {
        SCOPED_TRACE(call);
        reported.clear();
        add(call).onFirstFrame = [&](Counter&) { action(); };
        const auto before = engine.clock().frameCount;
        engine.frame(0.016f);
        // Just the outer frame counted; the nested call was refused before it could advance the
        // clock.
        EXPECT_EQ(engine.clock().frameCount, before + 1);
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_NE(reported[0].find("cannot"), std::string::npos) << reported[0];
        EXPECT_EQ(engine.activeScene()->name(), "First");
    }
}

TEST_F(GuardedPhaseTest, AnObjectDestroyedWhileItsSceneWakesIsGoneBeforeAnyOnBegin) {
    struct RemovesCopy : Behaviour {
        Ref<SceneObject> copy;
        // Uses destroy and not destroyImmediate, and yet the object must be gone by the time the
        // load returns.
        void OnCreate() override { Engine::current().destroy(*copy); }
    };
    // Built outside the engine, so no OnCreate has run when the remover is given its target below.
    auto scene = std::make_unique<Scene>("Second", 1);
    auto& remover = scene->createObject("Remover").addComponent<RemovesCopy>();
    auto& copy = scene->createObject("Copy").addComponent<Counter>();
    remover.copy = &copy.object();
    Ref<Counter> copyRef = &copy;
    source.handOver(std::move(scene));
    engine.loadSceneNow("Second");
    // Checked before any frame has run; the frame after it shows that no hook of the copy is left
    // behind.
    EXPECT_FALSE(copyRef);
    engine.frame(0.016f);
    EXPECT_TRUE(frames.empty());
}

#ifdef TALON_ASSERTS
TEST_F(GuardedPhaseTest, DereferencingADeadRefStopsWithItsInvariant) {
    Ref<Counter> gone = &add("gone");
    engine.destroyImmediate(gone.get()->object());
    // The statement runs in a child process that is expected to die with this message, so the test
    // itself goes on. It depends on the check that TALON_ASSERTS turns on, hence the condition
    // around it.
    EXPECT_DEATH(gone->name = "x", "dereferenced a Ref whose object was destroyed");
}
#endif

}  // namespace
}  // namespace talon
