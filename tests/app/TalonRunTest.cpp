// Runs the `talon` command on a fixture content folder and reads its trace.
#include "tests/support/TalonRun.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using talon::testing_support::TalonRun;

TEST(TalonRunTest, ScenarioStepsShowInTheTrace) {
    TalonRun talon;
    ASSERT_EQ(talon.runFixture("app", "menu.json"), 0) << talon.stderrText();
    auto records = talon.trace();
    std::vector<json> inspects, clicks, scenes, coins;
    for (auto& r : records) {
        ASSERT_TRUE(r.contains("t") && r.contains("frame") && r.contains("type")) << r;
        if (r["type"] == "inspect") inspects.push_back(r);
        if (r["type"] == "click") clicks.push_back(r);
        if (r["type"] == "scene") scenes.push_back(r);
        if (r["type"] == "coins") coins.push_back(r);
    }
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["name"], "Menu");
    EXPECT_EQ(scenes[0]["event"], "loaded");
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0]["balance"], 120);
    ASSERT_EQ(inspects.size(), 2u);
    EXPECT_EQ(inspects[0]["values"], (json{{"Canvas/Panel:active", false}, {"scene", "Menu"}, {"coins", 120}, {"pref:int:currentQuest", 3}, {"pref:string:Nope", nullptr}}));
    EXPECT_DOUBLE_EQ(inspects[0]["t"].get<double>(), 0.5);
    EXPECT_EQ(inspects[0]["frame"], 15);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0]["path"], "Canvas/OpenBtn");
    EXPECT_EQ(clicks[0]["accepted"], true);
    EXPECT_EQ(inspects[1]["values"], (json{{"Canvas/Panel:active", true}, {"Canvas/Label#Text.text", "changed"}, {"@Button:active", true}}));
    const json& end = records.back();
    EXPECT_EQ(end["type"], "end");
    EXPECT_EQ(end["scene"], "Menu");
    EXPECT_EQ(end["coins"], 120);
    EXPECT_EQ(end["prefs"]["currentQuest"], (json{{"kind", "int"}, {"value", 3}}));
    EXPECT_EQ(end["prefs"]["PlayerName"], (json{{"kind", "string"}, {"value", "Ann"}}));
}

TEST(TalonRunTest, AStepThatCannotRunIsAnErrorRecordAndStatusOne) {
    TalonRun talon;
    EXPECT_EQ(talon.runFixture("app", "bad-step.json"), 1);
    bool found = false;
    for (auto& r : talon.trace())
        if (r["type"] == "error") found = found || r["text"].get<std::string>().find("/steps/0") != std::string::npos;
    EXPECT_TRUE(found);
}

TEST(TalonRunTest, BadScenarioNamesFileAndPlace) {
    TalonRun talon;
    EXPECT_EQ(talon.runFixture("app", "bad-key.json"), 2);
    EXPECT_NE(talon.stderrText().find("bad-key.json: /untill: unknown key of a scenario"), std::string::npos) << talon.stderrText();
}

TEST(TalonRunTest, DamagedPreferencesAreReportedAndKept) {
    TalonRun talon;
    const std::string garbage = "this is not a database, but it is the player's file";
    {
        std::ofstream out(talon.dataDir() / "prefs.db", std::ios::binary);
        out << garbage;
    }
    EXPECT_EQ(talon.runFixture("app", "menu.json"), 2);
    EXPECT_NE(talon.stderrText().find("prefs.db"), std::string::npos) << talon.stderrText();
    std::ifstream in(talon.dataDir() / "prefs.db", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
}

}  // namespace

namespace {

TEST(TalonRunTest, PlayWithoutADisplaySaysWhyAndPlaysTheDemoNarrated) {
    TalonRun talon;
    const std::filesystem::path content = TalonRun::source() / "content";
    ASSERT_EQ(talon.command({"play", "--headless", "--content", content.string()}, TalonRun::source()), 0) << talon.stderrText();
    EXPECT_NE(talon.stderrText().find("talon: --headless given: playing the demo headless, narrated"), std::string::npos) << talon.stderrText();
    EXPECT_GT(talon.stdoutLines().size(), 5u);
}

TEST(TalonRunTest, AScreenshotStepRunsHeadlessAsALogLine) {
    TalonRun talon;
    const auto scenario = talon.folder() / "shot.json";
    std::ofstream(scenario) << R"({"start": "Menu", "until": 0.5, "steps": [{"at": 0.1, "screenshot": "menu.png"}]})";
    ASSERT_EQ(talon.run(scenario, TalonRun::fixture("app") / "content"), 0) << talon.stderrText();
    EXPECT_TRUE(talon.logged("Screenshot menu.png skipped: no window", "info"));
    EXPECT_FALSE(std::filesystem::exists(talon.folder() / "menu.png"));
}

}  // namespace
