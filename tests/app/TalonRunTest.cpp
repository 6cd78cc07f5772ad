// Runs the `talon` command on a fixture content folder and reads its trace.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class TalonRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("talon-run-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    int run(const std::string& scenario) {
        std::string fixtures = std::string(TALON_SOURCE_DIR) + "/tests/fixtures/app";
        std::string cmd = std::string(TALON_BINARY) + " run " + fixtures + "/scenarios/" + scenario + " --content " + fixtures + "/content --data " +
                          (dir / "data").string() + " --trace " + (dir / "trace.jsonl").string() + " 2>" + (dir / "stderr.txt").string();
        int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::vector<json> trace() const {
        std::vector<json> out;
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
        return out;
    }
    std::string stderrText() const {
        std::ifstream in(dir / "stderr.txt");
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path dir;
};

TEST_F(TalonRunTest, ScenarioStepsShowInTheTrace) {
    ASSERT_EQ(run("menu.json"), 0) << stderrText();
    auto records = trace();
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

TEST_F(TalonRunTest, AStepThatCannotRunIsAnErrorRecordAndStatusOne) {
    EXPECT_EQ(run("bad-step.json"), 1);
    bool found = false;
    for (auto& r : trace())
        if (r["type"] == "error") found = found || r["text"].get<std::string>().find("/steps/0") != std::string::npos;
    EXPECT_TRUE(found);
}

TEST_F(TalonRunTest, BadScenarioNamesFileAndPlace) {
    EXPECT_EQ(run("bad-key.json"), 2);
    EXPECT_NE(stderrText().find("bad-key.json: /untill: unknown key of a scenario"), std::string::npos) << stderrText();
}

TEST_F(TalonRunTest, DamagedPreferencesAreReportedAndKept) {
    const std::string garbage = "this is not a database, but it is the player's file";
    {
        std::ofstream out(dir / "data" / "prefs.db", std::ios::binary);
        out << garbage;
    }
    EXPECT_EQ(run("menu.json"), 2);
    EXPECT_NE(stderrText().find("prefs.db"), std::string::npos) << stderrText();
    std::ifstream in(dir / "data" / "prefs.db", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
}

}  // namespace
