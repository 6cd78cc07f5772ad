// The level end to end through the `talon` command: briefing, start, a meal, a delivery, the
// quest's success and the next quest, read back from the trace and the narration.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace talon::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class LevelScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("talon-quest-run-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    int run(const std::string& scenario) {
        const std::string fixtures = std::string(TALON_SOURCE_DIR) + "/tests/fixtures/quest";
        const std::string cmd = std::string(TALON_BINARY) + " run " + fixtures + "/scenarios/" + scenario + " --content " + fixtures +
                                "/content --data " + (dir / "data").string() + " --trace " + (dir / "trace.jsonl").string() +
                                " --narrate >" + (dir / "stdout.txt").string() + " 2>" + (dir / "stderr.txt").string();
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::vector<json> records(const std::string& type) const {
        std::vector<json> out;
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            json r = json::parse(line);
            if (r["type"] == type) out.push_back(r);
        }
        return out;
    }
    std::vector<std::string> lines(const std::string& file) const {
        std::vector<std::string> out;
        std::ifstream in(dir / file);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    fs::path dir;
};

TEST_F(LevelScenarioTest, AQuestIsBriefedPlayedPaidStoredAndFollowedByTheNext) {
    ASSERT_EQ(run("level.json"), 0) << (lines("stderr.txt").empty() ? "" : lines("stderr.txt")[0]);

    const auto narration = lines("stdout.txt");
    EXPECT_NE(std::find(narration.begin(), narration.end(), "Quest 1: Objective of quest 1"), narration.end());
    EXPECT_NE(std::find(narration.begin(), narration.end(), "Quest 1 complete: +250 coins (Level1)"), narration.end());
    EXPECT_NE(std::find(narration.begin(), narration.end(), "Quest 2: Objective of quest 2"), narration.end());

    const auto inspects = records("inspect");
    ASSERT_EQ(inspects.size(), 7u);
    EXPECT_EQ(inspects[0]["values"]["Canvas/InstructionPanel:active"], true);
    EXPECT_EQ(inspects[0]["values"]["Canvas/InstructionPanel/Objective#Text.text"], "Objective of quest 1");
    EXPECT_EQ(inspects[1]["values"]["Canvas/InstructionPanel:active"], false);
    EXPECT_EQ(inspects[1]["values"]["@QuestManager#QuestManager.temp"], false);
    EXPECT_EQ(inspects[2]["values"]["@GamePlay#GamePlay.EatCount"], 1);
    EXPECT_EQ(inspects[3]["values"]["Canvas/GameBtns/PickBtn:active"], true);
    EXPECT_EQ(inspects[4]["values"]["@GamePlay#GamePlay.DropCount"], 1);
    EXPECT_EQ(inspects[5]["values"]["Canvas/SuccessPanel:active"], true);
    EXPECT_EQ(inspects[5]["values"]["pref:int:currentQuest"], 1);
    EXPECT_EQ(inspects[5]["values"]["@QuestManager#QuestManager.currentScore"], 300);
    EXPECT_EQ(inspects[6]["values"]["@QuestManager#QuestManager.currentQuest"], 2);
    EXPECT_EQ(inspects[6]["values"]["pref:int:currentQuest"], 2);
    EXPECT_EQ(inspects[6]["values"]["Canvas/InstructionPanel/Objective#Text.text"], "Objective of quest 2");

    const auto clicks = records("click");
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0]["path"], "Canvas/InstructionPanel/StartBtn");
    EXPECT_EQ(clicks[1]["path"], "Canvas/SuccessPanel/NextBtn");
    for (auto& c : clicks) EXPECT_EQ(c["accepted"], true);

    // Coins: the scenario's 100, the meal's 50, the delivery's 50..99, the quest's 250.
    const auto coins = records("coins");
    ASSERT_EQ(coins.size(), 4u);
    EXPECT_EQ(coins[1]["change"], 50);
    EXPECT_GE(coins[2]["change"].get<int>(), 50);
    EXPECT_LE(coins[2]["change"].get<int>(), 99);
    EXPECT_LT(coins[1]["t"].get<double>(), coins[2]["t"].get<double>());
    EXPECT_EQ(coins[3]["change"], 250);

    std::vector<int> storedQuests;
    for (auto& p : records("pref"))
        if (p["key"] == "currentQuest") storedQuests.push_back(p["value"].get<int>());
    EXPECT_EQ(storedQuests, (std::vector<int>{1, 2}));

    std::vector<std::string> sceneEvents;
    for (auto& s : records("scene")) sceneEvents.push_back(s["event"].get<std::string>() + " " + s["name"].get<std::string>());
    EXPECT_EQ(sceneEvents, (std::vector<std::string>{"loaded GamePlay", "unloaded GamePlay", "loaded GamePlay"}));

    const auto success = records("analytics");
    EXPECT_NE(std::find_if(success.begin(), success.end(), [](const json& a) { return a["event"] == "level_success" && a["params"]["level_name"] == "Level1"; }),
              success.end());
}

}  // namespace
}  // namespace talon::test
