// The shipped content: every scene of the build list loads, and `talon play` walks the whole
// flow of the front end.
#include "FrontendFixture.h"

#include "platform/core/ContentError.h"
#include "tests/support/TalonRun.h"

#include <fstream>

namespace talon::frontend_tests {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::TalonRun;

// Runs on the real content folder, not on fixtures, so a scene that names a missing type or asset
// fails here.
class ShippedContentTest : public testing_support::RuntimeTest {
protected:
    ShippedContentTest() : RuntimeTest({.content = "content", .libraries = &registerGameLibraries, .frameSeconds = 1.0f / 60}) {}
};

TEST_F(ShippedContentTest, EveryBuiltSceneLoads) {
    const auto scenes = runtime->content().buildList();
    ASSERT_EQ(scenes.size(), 6u);
    // The first entry is left out of this comparison, but the loop below loads it too. The size
    // check above has to stop the test first, as begin() + 1 is not valid on an empty list.
    EXPECT_EQ(std::vector<std::string>(scenes.begin() + 1, scenes.end()),
              (std::vector<std::string>{"MainMenu", "Loading", "GamePlay", "LoadingBeforeMenu", "Tutorial"}));
    for (const auto& name : scenes) {
        // Caught inside the loop, so that one broken scene is reported and the rest are still
        // tried. The extra frame lets the scene run once after loading.
        try {
            runtime->start(name);
            frame();
        } catch (const ContentError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// Runs the `talon` command itself and judges it by its exit code, its trace and the files it
// leaves, not by looking into a runtime.
class PlayTest : public ::testing::Test {
protected:
    /// Runs `talon ARGS` from the source folder, so it plays the shipped content.
    int talon(const std::vector<std::string>& args) { return run.command(args, TalonRun::source()); }

    TalonRun run;
};

TEST_F(PlayTest, TheDemoWalksTheWholeFlow) {
    ASSERT_EQ(talon({"play"}), 0);
    std::vector<std::string> loaded;
    for (const auto& r : run.records("scene"))
        if (r["event"] == "loaded") loaded.push_back(r["name"]);
    // The whole list is compared, so a scene loaded once too often fails as much as a missing one.
    EXPECT_EQ(loaded,
              (std::vector<std::string>{"Startup", "MainMenu", "Loading", "GamePlay", "GamePlay", "GamePlay", "GamePlay",
                                        "LoadingBeforeMenu", "MainMenu"}));

    // Holds for both visits to the menu; the first one is the one that could come too early.
    for (const auto& r : run.records("scene")) {
        if (r["event"] == "loaded" && r["name"] == "MainMenu") {
            EXPECT_GE(r["t"].get<double>(), 5.0) << "the load bar takes 5 s";
        }
    }

    EXPECT_TRUE(run.logged("appUpdateInfoResult"));
    EXPECT_TRUE(run.logged("Update Not Available"));
    EXPECT_TRUE(run.logged("All Firebase dependencies: Available"));
    auto events = run.records("analytics");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0]["event"], "game_start");
    for (const auto& r : run.records("log")) EXPECT_NE(r["level"], "error") << r["text"];
    EXPECT_TRUE(run.records("error").empty());

    const auto seen = run.inspections();
    // Stops the test before the fixed indexes below could run past the end. Each index is one
    // inspection of the demo, in the order it was made, so an inspection added to the demo shifts
    // all the later ones.
    ASSERT_EQ(seen.size(), 10u);
    EXPECT_EQ(seen[1]["Canvas/PrivacyPanel:active"], true) << "a fresh install asks for consent";
    EXPECT_EQ(seen[1]["Canvas/Menu/ChoosePlayerPnl/Player2Btn#Button.interactable"], false);
    EXPECT_EQ(seen[2]["pref:int:Attack"], 2) << "the shop's first-run grant";
    EXPECT_EQ(seen[3]["coins"], 150) << "the golden eagle costs 1500 of the 1650 coins";
    EXPECT_EQ(seen[3]["pref:int:GoldenEagle"], 1);
    EXPECT_EQ(seen[4]["Canvas/InstructionPanel:active"], true) << "the briefing";
    EXPECT_EQ(seen[5]["Canvas/TutorialPanel:active"], true) << "the first game start shows the tutorial";
    EXPECT_EQ(seen[6]["pref:int:Tutorial"], 1) << "skipped";
    EXPECT_EQ(seen[7]["Canvas/TutorialPanel:active"], false) << "and it does not come back";
    EXPECT_EQ(seen[8]["scene"], "LoadingBeforeMenu");
    EXPECT_EQ(seen[9]["scene"], "MainMenu");
    EXPECT_EQ(seen[9]["Canvas/PrivacyPanel:active"], false) << "consent is kept";
}

TEST_F(PlayTest, AnUncaughtExceptionFromTheCrashTestIsReportedAndTheGameGoesOn) {
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the command reads it. The call comes at 1 s, during start-up, and the
    // inspection at 5.5 s, after the 5 s load bar has ended.
    std::ofstream(run.folder() / "crash.json") << R"({"until": 6, "steps": [
        {"at": 1, "call": "@FbAnalytics#FbAnalytics.ThrowUncaughtException"},
        {"at": 5.5, "inspect": ["scene"]}]})";
    // The exit code must be 0 although an exception was thrown: it is recorded as an error and
    // does not end the run.
    ASSERT_EQ(talon({"run", (run.folder() / "crash.json").string()}), 0);
    ASSERT_EQ(run.records("error").size(), 1u);
    EXPECT_EQ(run.records("error")[0]["text"], "Uncaught exception created from UI.");
    EXPECT_TRUE(run.logged("Causing a platform crash."));
    EXPECT_EQ(run.inspections().at(0)["scene"], "MainMenu") << "the start-up screen went on to the menu";
    std::ifstream reports(run.dataDir() / "crash_reports.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(reports, line));
    // The first line is compared as a whole object, so a field added to the crash report fails
    // this test.
    EXPECT_EQ(json::parse(line), (json{{"fatal", true}, {"message", "Uncaught exception created from UI."}}));
}

}  // namespace
}  // namespace talon::frontend_tests
