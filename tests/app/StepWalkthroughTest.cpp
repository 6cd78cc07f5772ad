// docs/adding-a-step.md tried for real: its C++ blocks are the code below, word for word, and
// its scenarios run with the kind it adds.
#include "app/GameLibraries.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/runtime/StepRegistry.h"
#include "scenario/ScenarioRunner.h"
#include "scenario/ScenarioSteps.h"
#include "scenario/StepReference.h"
#include "tests/app/WalkthroughPage.h"
#include "tests/support/TalonRun.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace talon {
namespace {

using testing_support::TalonRun;

// clang-format off
// --- the walkthrough's code, as the page shows it ---
StepKind noteStep() {
    return {"note",
            {"", StepKey::Type::Text, "TEXT"},
            {{"level", StepKey::Type::Text, "\"info\" or \"error\""}},
            "writes TEXT to the log (a `log` record in the trace), as an error line with `\"level\": \"error\"`",
            [](StepRun&, const ScenarioStep& step) {
                const std::string& text = step.args["note"].get_ref<const std::string&>();
                const std::string level = step.args.value("level", "info");
                if (level != "info" && level != "error") throw std::runtime_error("expected \"info\" or \"error\", got \"" + level + "\"");
                level == "error" ? Log::error(text) : Log::info(text);
            }};
}

void registerNoteStep() { StepRegistry::instance().add(noteStep()); }
// --- end of the walkthrough's code ---
// clang-format on

class StepWalkthroughTest : public ::testing::Test {
protected:
    // GoogleTest calls this before each of the two tests, so when both run in one process
    // everything here is registered twice and has to tolerate that.
    void SetUp() override {
        registerGameLibraries();
        scenarioSteps();
        // What is handed over is the function's address, not a finished StepKind: `noteStep()` is
        // built only when `registerNoteStep` gets called.
        StepRegistry::instance().addLibrary(&registerNoteStep);
    }
    const WalkthroughPage page{"adding-a-step.md"};
};

// An empty result means no block of the page is missing from this source file. An edit to the
// walkthrough's functions above therefore has to be made on the page as well.
TEST_F(StepWalkthroughTest, ThePagesCodeIsTheCompiledCode) {
    // The one-line addition stands inside a library function here.
    EXPECT_EQ(page.codeMissingFrom("tests/app/StepWalkthroughTest.cpp", 2), std::vector<std::string>{});
}

// The page supplies both input and expected output: its first JSON block must run, its second must
// be refused, and its single text block is the refusal's message. Their order on the page matters.
TEST_F(StepWalkthroughTest, TheNewKindIsReadRunAndListed) {
    const auto scenarios = page.blocks("json file=");
    ASSERT_EQ(scenarios.size(), 2u);
    TalonRun talon;
    RunOptions options;
    options.contentDir = TalonRun::fixture("app") / "content";
    options.dataDir = talon.dataDir();
    options.traceFile = talon.folder() / "notes.jsonl";
    {
        // The inner scope destroys the runner before the trace file is read back below.
        ScenarioRunner runner(Scenario::parse(nlohmann::json::parse(scenarios[0]), "notes.json"), options);
        EXPECT_EQ(runner.run(), kRunOk);
        // A line logged as an error is counted in the summary, yet the run still ends with
        // `kRunOk`.
        EXPECT_EQ(runner.summary().errors, std::vector<std::string>{"the end"});
    }
    std::vector<std::string> notes;
    // Other log lines may share the trace, so only the scenario's own two texts are kept, and
    // their levels are compared in order.
    for (const auto& r : testing_support::readTrace(*options.traceFile))
        if (r["type"] == "log" && (r["text"] == "the menu is up" || r["text"] == "the end")) notes.push_back(r["level"]);
    EXPECT_EQ(notes, (std::vector<std::string>{"info", "error"}));

    const auto shown = page.blocks("text");
    ASSERT_EQ(shown.size(), 1u);
    try {
        Scenario::parse(nlohmann::json::parse(scenarios[1]), "bad-note.json");
        ADD_FAILURE() << "the misspelt key was accepted";
    } catch (const ContentError& e) {
        // `what()` carries no line end, while the page's block does.
        EXPECT_EQ(std::string(e.what()) + "\n", shown[0]);
    }
    EXPECT_NE(stepReferenceText(scenarioSteps()).find("\"note\": TEXT, \"level\": \"info\" or \"error\" (optional)"), std::string::npos);
}

}  // namespace
}  // namespace talon
