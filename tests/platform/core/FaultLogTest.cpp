// Faults game code reports about its own object's data: one line per object, hook, field and
// message, with the object's path and the hook the engine was calling; repeats are counted and
// summed up when the log is flushed.
#include "platform/core/EmptySceneSource.h"
#include "platform/core/FaultLog.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace talon {
namespace {

// Reports its needle missing from whichever of its hooks are switched on.
struct Gauge : Behaviour {
    bool fromFrame = false, fromLateFrame = false;
    void OnFrame() override {
        if (fromFrame) reportFault(*this, "needle", "is not set");
    }
    void OnLateFrame() override {
        if (fromLateFrame) reportFault(*this, "needle", "is not set");
    }
};

// Calls into another object's component from its OnFrame, as a controller calls a panel.
struct Caller : Behaviour {
    std::function<void()> call;
    void OnFrame() override {
        if (call) call();
    }
};

// Reports its bulb missing each time it comes on.
struct Lamp : Behaviour {
    void OnActivated() override { reportFault(*this, "bulb", "is not set"); }
};

class FaultLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsole(false);
        engine.setSceneSource(&source);
        engine.loadSceneNow("Test");
    }
    Gauge& gauge(const std::string& name) { return engine.createObject(name).addComponent<Gauge>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(0.02f);
    }

    EmptySceneSource source;
    Engine engine;
    FaultLog faults;
    ContextEntry<FaultLog> provided{&faults};
    std::vector<std::string> errors;
    ScopedLogSink sink{[this](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    }};
};

TEST_F(FaultLogTest, AFaultMetEveryFrameIsOneLineAndItsCountAtTheEnd) {
    gauge("Dial").fromFrame = true;
    frames(57);
    EXPECT_EQ(errors, std::vector<std::string>{"component on \"Dial\" in OnFrame: needle is not set"});
    EXPECT_EQ(faults.count("component on \"Dial\" in OnFrame: needle is not set"), 57);

    errors.clear();
    faults.flush();
    EXPECT_EQ(errors, std::vector<std::string>{"component on \"Dial\" in OnFrame: needle is not set (57 times)"});
    EXPECT_EQ(faults.count("component on \"Dial\" in OnFrame: needle is not set"), 0);
    frames(1);
    EXPECT_EQ(errors.size(), 2u) << "after a flush the fault is news again";
}

TEST_F(FaultLogTest, TheSameFaultFromTwoHooksOfOneObjectIsTwoLines) {
    Gauge& dial = gauge("Dial");
    dial.fromFrame = dial.fromLateFrame = true;
    frames(3);
    EXPECT_EQ(errors,
              (std::vector<std::string>{"component on \"Dial\" in OnFrame: needle is not set",
                                        "component on \"Dial\" in OnLateFrame: needle is not set"}));
    errors.clear();
    faults.flush();
    EXPECT_EQ(errors,
              (std::vector<std::string>{"component on \"Dial\" in OnFrame: needle is not set (3 times)",
                                        "component on \"Dial\" in OnLateFrame: needle is not set (3 times)"}));
}

TEST_F(FaultLogTest, ObjectsFieldsCallersRoutinesAndTimersAreEachTheirOwnLine) {
    Gauge& dial = gauge("Dial");
    gauge("Other").fromFrame = true;
    Caller& caller = engine.createObject("Controller").addComponent<Caller>();
    caller.call = [&] {
        reportFault(dial, "needle", "is not set");
        reportFault(dial, "label", "is not set");
    };
    SceneObject& lamp = engine.createObject("Lamp");
    lamp.setActive(false);
    lamp.addComponent<Lamp>();
    dial.StartRoutine([](Gauge& self, SceneObject& lampObject) -> Routine {
        for (;;) {
            co_await NextFrame();
            lampObject.setActive(true);  // a hook run from inside the step is the running one
            reportFault(self, "needle", "is not set");
            lampObject.setActive(false);
        }
    }(dial, lamp));
    dial.StartTimer(0.01f, 0.02f, [&] { reportFault(dial, "needle", "is not set"); });
    frames(4);
    reportFault(dial, "needle", "is not set");
    std::sort(errors.begin(), errors.end());
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "component on \"Dial\" in OnFrame of component on \"Controller\": label is not set",
                  "component on \"Dial\" in OnFrame of component on \"Controller\": needle is not set",
                  "component on \"Dial\" in routine: needle is not set",
                  "component on \"Dial\" in timer: needle is not set",
                  "component on \"Dial\": needle is not set",
                  "component on \"Lamp\" in OnActivated: bulb is not set",
                  "component on \"Other\" in OnFrame: needle is not set",
              }))
        << "a fault reported outside every hook names none";
}

}  // namespace
}  // namespace talon
