#include "platform/core/EmptySceneSource.h"

#include <gtest/gtest.h>

namespace talon {
namespace {

struct Waiter : Behaviour {
    std::vector<std::string> log;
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
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.setSceneSource(&source);
        engine.loadSceneNow("S");
        waiter = &engine.createObject("W").addComponent<Waiter>();
    }
    // Runs frames of 0.1 s unscaled until `seconds` have passed.
    void run(double seconds) {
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
    run(1.9);
    EXPECT_EQ(waiter->log.size(), 1u) << "at scale 0.5, 1 s of game time takes 2 s";
    run(0.1);
    EXPECT_EQ(waiter->log.back(), "after wait");
    run(0.1);
    EXPECT_EQ(waiter->log.back(), "next frame");
}

TEST_F(RoutineTest, TimersRepeatInScaledTimeAndHoldAtScaleZero) {
    int fired = 0;
    waiter->StartTimer(0.5f, 0.5f, [&] { ++fired; });
    run(1.0);
    EXPECT_EQ(fired, 2);
    engine.clock().timeScale = 0;
    run(3.0);
    EXPECT_EQ(fired, 2);
    engine.clock().timeScale = 0.5f;
    run(2.0);
    EXPECT_EQ(fired, 4);
}

TEST_F(RoutineTest, RoutineDiesWithItsObject) {
    waiter->StartRoutine(waiter->waitThenMark(0.5));
    Ref<Waiter> alive = waiter;
    engine.destroy(waiter->object());
    run(1.0);
    EXPECT_FALSE(alive);
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingDoesNot) {
    waiter->StartRoutine(waiter->waitThenMark(0.3));
    waiter->setEnabled(false);
    run(0.5);
    EXPECT_EQ(waiter->log.back(), "next frame");
    waiter->setEnabled(true);
    waiter->StartRoutine(waiter->waitThenMark(0.3));
    waiter->object().setActive(false);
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
    waiter->StartRoutine(waiter->waitThenMark(0.2));
    run(0.5);
    EXPECT_EQ(reported, "boom");
    EXPECT_EQ(waiter->log.back(), "next frame");
}

}  // namespace
}  // namespace talon
