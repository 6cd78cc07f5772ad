/*
 * Runs coroutine routines on a real engine and checks when they resume, how they end and what
 * their callers see. Waiter holds the routines and a log; a test starts one through it, pushes
 * frames of 0.1 s with run(), and compares the log. A routine can wait for a frame, for scaled or
 * real seconds, or for another routine, whose value or exception comes back at the co_await.
 * Stopping a parent takes down the child it awaits, and an exception that no routine catches goes
 * to the engine's exceptionReporter.
 */
#include "platform/core/EmptySceneSource.h"

#include <gtest/gtest.h>

namespace talon {
namespace {

struct Waiter : Behaviour {
    std::vector<std::string> log;
    // Marks three separate steps: the first runs inside StartRoutine, the second once enough
    // scaled time has passed, the third a frame later.
    Routine waitThenMark(double seconds) {
        log.push_back("start");
        co_await WaitSeconds{seconds};
        log.push_back("after wait");
        co_await NextFrame{};
        log.push_back("next frame");
    }
    Routine child() {
        co_await WaitSeconds{0.1};
        log.push_back("child done");
    }
    Routine parent() {
        co_await child();
        log.push_back("parent resumed");
    }
    Routine thrower() {
        // Suspends first, so the exception comes out while the scheduler resumes the routine and
        // not out of StartRoutine.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }

    // Structured children: each marks its steps and its end (the frame going, by stop or finish).
    struct Mark {
        // The destructor writes through this reference, so a coroutine frame holding a Mark must
        // be gone before its Waiter is.
        std::vector<std::string>& log;
        std::string name;
        ~Mark() { log.push_back(name + " gone"); }
    };
    // The name is taken by value: the coroutine frame then owns it, where a reference could dangle
    // after the first suspension.
    Routine ticking(std::string name) {
        // The loop below has no exit, so "gone" is logged only when the suspended frame is
        // destroyed from outside.
        Mark mark{log, name};
        for (;;) {
            co_await NextFrame{};
            log.push_back(name + " tick");
        }
    }
    Routine awaitsTicking() {
        Mark mark{log, "parent"};
        co_await ticking("child");
    }
    // `wait` chooses between a child that finishes without suspending and one that finishes a
    // frame later, so both ways of handing back a value are covered.
    RoutineOf<int> twice(int n, bool wait) {
        if (wait) co_await NextFrame{};
        co_return 2 * n;
    }
    Routine sums() {
        // a is 2 * 1 = 2, then b is 2 * 2 = 4, which logs "sum 6".
        int a = co_await twice(1, false);
        int b = co_await twice(a, true);
        log.push_back("sum " + std::to_string(a + b));
    }
    RoutineOf<int> failsLater() {
        co_await NextFrame{};
        throw std::runtime_error("child failed");
    }
    Routine catchesChild() {
        try {
            // A child's exception is rethrown here, in the parent, so an ordinary try block
            // catches it.
            co_await failsLater();
        } catch (const std::exception& e) {
            log.push_back(std::string("caught ") + e.what());
        }
        // Placed after the handler because C++ forbids co_await inside a catch block. It also
        // shows that the routine is still scheduled after catching.
        co_await NextFrame{};
        log.push_back("went on");
    }
    // Has no handler, so the failure must pass through two levels of awaiting before it reaches
    // the outermost routine.
    Routine middle() { co_await failsLater(); }
    Routine outer() {
        co_await middle();
        log.push_back("not reached");
    }
    RoutineHandle self;
    Routine stopsItself() {
        // Suspends first so that the caller can store the handle in `self` before the next step
        // reads it.
        co_await NextFrame{};
        // A coroutine cannot be destroyed while its own step is running, so the stop takes effect
        // at the next co_await and the line below still runs.
        StopRoutine(self);
        log.push_back("rest of the step");
        co_await NextFrame{};
        log.push_back("not reached");
    }
    Routine marks(std::string name, double seconds, bool real) {
        // `real` selects the unscaled clock whatever the length; otherwise zero seconds means
        // waiting for the next frame.
        if (real)
            co_await WaitRealSeconds{seconds};
        else if (seconds > 0)
            co_await WaitSeconds{seconds};
        else
            co_await NextFrame{};
        log.push_back(name);
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.setSceneSource(&source);
        engine.loadSceneNow("S");
        // A non-owning pointer: the component belongs to its object and dangles once that object
        // is destroyed.
        waiter = &engine.createObject("W").addComponent<Waiter>();
    }
    // Runs frames of 0.1 s unscaled until `seconds` have passed.
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest count, so a product just below a whole number does not
        // lose a frame: 1.9 gives 19 frames.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) engine.frame(0.1f);
    }
    EmptySceneSource source{{"S"}};
    Engine engine;
    Waiter* waiter = nullptr;
};

TEST_F(RoutineTest, FirstStepsRunAtOnceAndWaitsUseScaledTime) {
    waiter->StartRoutine(waiter->waitThenMark(1.0));
    EXPECT_EQ(waiter->log, (std::vector<std::string>{"start"}));
    engine.clock().timeScale = 0;
    run(5);
    EXPECT_EQ(waiter->log.size(), 1u);
    engine.clock().timeScale = 0.5f;
    // 19 frames of 0.05 s scaled time make 0.95 s, just short of the wait; the single frame run
    // next completes it.
    run(1.9);
    EXPECT_EQ(waiter->log.size(), 1u) << "at scale 0.5, 1 s of game time takes 2 s";
    run(0.1);
    EXPECT_EQ(waiter->log.back(), "after wait");
    run(0.1);
    EXPECT_EQ(waiter->log.back(), "next frame");
}

TEST_F(RoutineTest, TimersRepeatInScaledTimeAndHoldAtScaleZero) {
    int fired = 0;
    // First delay, then repeat interval: due at 0.5 s and 1.0 s, so twice within the first second.
    waiter->StartTimer(0.5f, 0.5f, [&] { ++fired; });
    run(1.0);
    EXPECT_EQ(fired, 2);
    engine.clock().timeScale = 0;
    run(3.0);
    EXPECT_EQ(fired, 2);
    engine.clock().timeScale = 0.5f;
    // 2 s at half speed is 1 s of game time, which is two more firings.
    run(2.0);
    EXPECT_EQ(fired, 4);
}

TEST_F(RoutineTest, RoutineDiesWithItsObject) {
    waiter->StartRoutine(waiter->waitThenMark(0.5));
    // Tracks the component's lifetime, since the raw `waiter` pointer cannot show that it is gone.
    Ref<Waiter> alive = waiter;
    engine.destroy(waiter->object());
    run(1.0);
    EXPECT_FALSE(alive);
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingDoesNot) {
    waiter->StartRoutine(waiter->waitThenMark(0.3));
    waiter->setEnabled(false);
    // Five frames cover the 0.3 s wait and the extra frame, so the routine finishes although its
    // behaviour is disabled.
    run(0.5);
    EXPECT_EQ(waiter->log.back(), "next frame");
    waiter->setEnabled(true);
    waiter->StartRoutine(waiter->waitThenMark(0.3));
    waiter->object().setActive(false);
    // Reactivating does not revive the stopped routine: the log still ends with the second "start"
    // after a full second.
    waiter->object().setActive(true);
    run(1.0);
    EXPECT_EQ(waiter->log.back(), "start");
}

TEST_F(RoutineTest, AwaitingARoutineResumesAfterItEnds) {
    waiter->StartRoutine(waiter->parent());
    run(0.3);
    EXPECT_EQ(waiter->log, (std::vector<std::string>{"child done", "parent resumed"}));
}

TEST_F(RoutineTest, AnExceptionIsReportedAndTheGameGoesOn) {
    std::string reported;
    engine.exceptionReporter = [&](const std::string& m) { reported = m; };
    waiter->StartRoutine(waiter->thrower());
    // Started after the thrower, so it finishes only if the scheduler carries on past the
    // exception.
    waiter->StartRoutine(waiter->waitThenMark(0.2));
    run(0.5);
    EXPECT_EQ(reported, "boom");
    EXPECT_EQ(waiter->log.back(), "next frame");
}

TEST_F(RoutineTest, StoppingAParentStopsTheChildItAwaits) {
    RoutineHandle parent = waiter->StartRoutine(waiter->awaitsTicking());
    run(0.2);
    EXPECT_EQ(waiter->log, (std::vector<std::string>{"child tick", "child tick"}));
    EXPECT_FALSE(parent.done());
    parent.stop();
    EXPECT_TRUE(parent.done());
    // The child's frame is destroyed before its parent's, and both go inside stop(), without
    // waiting for a frame.
    EXPECT_EQ(waiter->log, (std::vector<std::string>{"child tick", "child tick", "child gone", "parent gone"}));
    run(0.3);
    EXPECT_EQ(waiter->log.size(), 4u);
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, DeactivationStopsChildrenWithTheirParent) {
    waiter->StartRoutine(waiter->awaitsTicking());
    // No frame has run, so the log holds the two ends and no tick.
    waiter->object().setActive(false);
    EXPECT_EQ(waiter->log, (std::vector<std::string>{"child gone", "parent gone"}));
}

TEST_F(RoutineTest, ARoutineReturnsAValueToItsParent) {
    // The first child finishes within this call; the second suspends, which leaves the sum for the
    // next frame.
    waiter->StartRoutine(waiter->sums());
    EXPECT_TRUE(waiter->log.empty()) << "the second child waits a frame";
    run(0.1);
    EXPECT_EQ(waiter->log, (std::vector<std::string>{"sum 6"}));
}

TEST_F(RoutineTest, AChildsExceptionIsThrownIntoItsParent) {
    int reports = 0;
    std::string reported;
    engine.exceptionReporter = [&](const std::string& m) { ++reports, reported = m; };
    waiter->StartRoutine(waiter->catchesChild());
    run(0.3);
    EXPECT_EQ(waiter->log, (std::vector<std::string>{"caught child failed", "went on"}));
    // A caught exception is the parent's own business and does not reach the reporter.
    EXPECT_EQ(reports, 0);

    waiter->log.clear();
    RoutineHandle uncaught = waiter->StartRoutine(waiter->outer());
    run(0.3);
    EXPECT_TRUE(uncaught.done());
    EXPECT_TRUE(waiter->log.empty()) << "the parents do not go on as if the child had succeeded";
    EXPECT_EQ(reports, 1) << "reported once, by the outermost routine";
    EXPECT_EQ(reported, "child failed");
}

TEST_F(RoutineTest, StopRoutineAndStopAllRoutines) {
    RoutineHandle first = waiter->StartRoutine(waiter->ticking("a"));
    RoutineHandle second = waiter->StartRoutine(waiter->ticking("b"));
    auto& other = engine.createObject("Other").addComponent<Waiter>();
    RoutineHandle others = other.StartRoutine(other.ticking("c"));
    // Stopped before any frame has run, so "a" logs its end without a single tick.
    waiter->StopRoutine(first);
    EXPECT_TRUE(first.done());
    EXPECT_FALSE(second.done());
    run(0.1);
    EXPECT_EQ(waiter->log, (std::vector<std::string>{"a gone", "b tick"}));
    waiter->StopAllRoutines();
    EXPECT_TRUE(second.done());
    EXPECT_FALSE(others.done()) << "only the behaviour's own routines stop";
    waiter->StopRoutine(first);  // already done: nothing
    // Only "c", which belongs to the other behaviour, is left.
    EXPECT_EQ(engine.routines().runningCount(), 1u);
}

TEST_F(RoutineTest, ARoutineStoppedFromItsOwnStepEndsAtItsNextSuspension) {
    waiter->self = waiter->StartRoutine(waiter->stopsItself());
    run(0.1);
    EXPECT_TRUE(waiter->self.done());
    run(0.2);
    EXPECT_EQ(waiter->log, (std::vector<std::string>{"rest of the step"}));
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, DueRoutinesResumeInTheOrderTheyStarted) {
    // Started in this order, due in the same routine phase, filed in different queues.
    waiter->StartRoutine(waiter->marks("scaled, long", 0.1, false));
    waiter->StartRoutine(waiter->marks("next frame", 0, false));
    waiter->StartRoutine(waiter->marks("real", 0.05, true));
    waiter->StartRoutine(waiter->marks("scaled, short", 0.01, false));
    // One frame makes all four due at once, after 0.1 s, a single frame, 0.05 s of real time and
    // 0.01 s. Their wake times differ, so the log shows that the starting order decides.
    run(0.1);
    EXPECT_EQ(waiter->log, (std::vector<std::string>{"scaled, long", "next frame", "real", "scaled, short"}));
}

TEST_F(RoutineTest, ATimerStartedByADueTimerThatIsDueFiresInTheSamePass) {
    std::vector<std::string> fired;
    waiter->StartTimer(0.1f, 0, [&] {
        fired.push_back("first");
        // Zero delay makes it due at once, so it joins the pass already under way, behind the
        // timers that were due before it.
        waiter->StartTimer(0, 0, [&] { fired.push_back("started by first"); });
    });
    // Its interval would fit several times into the 0.1 s frame, yet it fires once in the pass.
    waiter->StartTimer(0.05f, 0.01f, [&] { fired.push_back("repeating"); });
    run(0.1);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "repeating", "started by first"})) << "each timer fires once a pass";
}

TEST_F(RoutineTest, TheRoutinePhaseRefusesToRunFromInsideItself) {
    std::string reported;
    engine.exceptionReporter = [&](const std::string& m) { reported = m; };
    // Calls the routine phase from a timer callback, which itself runs within that phase; the
    // refusal arrives at the exceptionReporter.
    waiter->StartTimer(0, 0, [&] { engine.routines().run(); });
    waiter->StartRoutine(waiter->waitThenMark(0.1));
    run(0.2);
    EXPECT_NE(reported.find("cannot run from inside"), std::string::npos) << reported;
    EXPECT_EQ(waiter->log.back(), "next frame") << "the scheduler went on";
}

}  // namespace
}  // namespace talon
