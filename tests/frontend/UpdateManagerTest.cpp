/*
 * Runs the update check against a sandbox store whose answer comes from the settings, and compares
 * the log lines and the update flows that were started. Each answer is tried in a new runtime
 * through check(), which also clears the trace, so that lines and flows belong to one answer only.
 */
#include "FrontendFixture.h"

#include "frontend/UpdateManager.h"
#include "platform/sandbox/update/SandboxUpdateStore.h"

namespace talon::frontend_tests {
namespace {

class UpdateManagerTest : public FrontendTest {
protected:
    void check(const std::string& result) {
        runtime.reset();
        trace.clear();
        start("Empty", {{"update", {{"result", result}}}});
        engine().createObject("Updates").addComponent<UpdateManager>();
        // The answer arrives over several frames, so the component is given five before anything
        // is read.
        frames(5);
    }
    // The cast to a reference throws if the current client is not the sandbox store, so a wrong
    // setup fails at once.
    const SandboxUpdateStore& store() { return dynamic_cast<const SandboxUpdateStore&>(UpdateClient::current()); }
};

TEST_F(UpdateManagerTest, LogsEachStepAndStartsTheImmediateFlowOnAnAnswer) {
    struct Case {
        const char* result;
        std::vector<std::string> lines;
        bool flowStarted;
    };
    // The flow follows from getting an answer at all, and not from an update being there:
    // "not_available" starts it too, and only "error" does not.
    const Case cases[] = {
        {"available", {"appUpdateInfoResult", "Update Available"}, true},
        {"not_available", {"appUpdateInfoResult", "Update Not Available"}, true},
        {"error", {"appUpdateInfoResult", "Error appUpdateInfoResult"}, false},
    };
    for (const auto& c : cases) {
        check(c.result);
        EXPECT_EQ(logLines(), c.lines) << c.result;
        for (auto& r : records("log")) EXPECT_EQ(r["level"], "info") << c.result;
        ASSERT_EQ(store().startedFlows().size(), c.flowStarted ? 1u : 0u) << c.result;
        // Without a flow there is no element 0 to look at.
        if (!c.flowStarted) continue;
        const auto& flow = store().startedFlows()[0];
        EXPECT_FALSE(flow.options.allowAssetPackDeletion);
        EXPECT_EQ(flow.info.availability,
                  std::string(c.result) == "available" ? UpdateAvailability::UpdateAvailable : UpdateAvailability::UpdateNotAvailable);
    }
}

// The complaint about the setting comes between the two usual lines, and from there the check
// behaves as it does for "error".
TEST_F(UpdateManagerTest, AnUnknownAnswerSettingIsNamedAndTheRequestFails) {
    check("maybe");
    auto lines = logLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "appUpdateInfoResult");
    EXPECT_NE(lines[1].find("settings: /update/result: expected \"available\", \"not_available\" or \"error\", got \"maybe\""), std::string::npos)
        << lines[1];
    EXPECT_EQ(lines[2], "Error appUpdateInfoResult");
}

}  // namespace
}  // namespace talon::frontend_tests
