// Faults game code reports about its own object's data: logged once with the object's path and
// the field, repeats counted and summed up when the log is flushed.
#include "platform/core/EmptySceneSource.h"
#include "platform/core/FaultLog.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talon {
namespace {

struct Panel : Behaviour {};

TEST(FaultLogTest, AFaultIsLoggedOncePerObjectAndFieldAndCountedAfter) {
    Log::setConsole(false);
    std::vector<std::string> errors;
    ScopedLogSink sink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    EmptySceneSource source;
    Engine engine;
    engine.setSceneSource(&source);
    Scene& scene = engine.loadSceneNow("Test");
    SceneObject& canvas = scene.createObject("Canvas");
    Panel& first = canvas.addComponent<Panel>();
    Panel& second = scene.createObject("Other").addComponent<Panel>();

    FaultLog faults;
    ContextEntry<FaultLog> provided(&faults);
    for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(reportFault(first, "button", "is not set"), frame == 0);
    reportFault(second, "button", "is not set");
    reportFault(first, "label", "is not set");
    EXPECT_EQ(faults.count(first, "button", "is not set"), 5);
    EXPECT_EQ(errors, (std::vector<std::string>{"component on \"Canvas\": button is not set", "component on \"Other\": button is not set",
                                                "component on \"Canvas\": label is not set"}));

    errors.clear();
    faults.flush();
    EXPECT_EQ(errors, std::vector<std::string>{"component on \"Canvas\": button is not set (5 times)"}) << "only repeats are summed up";
    EXPECT_EQ(faults.count(first, "button", "is not set"), 0);
    EXPECT_TRUE(reportFault(first, "button", "is not set")) << "after a flush the fault is news again";
}

}  // namespace
}  // namespace talon
