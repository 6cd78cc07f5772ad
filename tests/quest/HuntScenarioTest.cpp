// A hunt end to end through the `talon` command: a spawner brings a creature, the player's
// damage kills it, its body turns "Dead", the kill counts five seconds later (150 coins and a
// progress check), the bird eats the body and the quest, whose targets are one kill and one
// meal, completes.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

class HuntScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("talon-hunt-run-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    int run(const std::string& scenario) {
        const std::string fixtures = std::string(TALON_SOURCE_DIR) + "/tests/fixtures/creatures";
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
    std::string text(const std::string& file) const {
        std::ifstream in(dir / file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path dir;
};

TEST_F(HuntScenarioTest, ASpawnedCreatureIsKilledTurnsDeadCountsFiveSecondsLaterAndIsEaten) {
    ASSERT_EQ(run("hunt.json"), 0) << text("stderr.txt");
    EXPECT_TRUE(records("error").empty()) << records("error")[0].dump();

    const auto inspects = records("inspect");
    ASSERT_EQ(inspects.size(), 8u);
    // Spawned one second after the quest started, where the spawner's point is.
    EXPECT_EQ(inspects[0]["values"]["@spawnEnemy#spawnEnemy.count"], 0);
    EXPECT_EQ(inspects[1]["values"]["@spawnEnemy#spawnEnemy.count"], 1);
    EXPECT_EQ(inspects[1]["values"]["Spawners/Den/Wolf:tag"], "Respawn");
    EXPECT_EQ(inspects[1]["values"]["Spawners/Den/Wolf:position"], json::array({60, 0, 0}));
    // Killed through the damage operation; the body turns "Dead" half a second later.
    EXPECT_EQ(inspects[2]["values"]["Spawners/Den/Wolf#NpcAi.dead"], true);
    EXPECT_EQ(inspects[2]["values"]["Spawners/Den/Wolf#NpcAi.health"], 0);
    EXPECT_EQ(inspects[2]["values"]["Spawners/Den/Wolf:tag"], "Respawn");
    EXPECT_EQ(inspects[3]["values"]["Spawners/Den/Wolf:tag"], "Dead");
    EXPECT_EQ(inspects[3]["values"]["@QuestManager#QuestManager.enemyDead"], 0);
    // Counted five seconds after death: one kill, 150 coins.
    EXPECT_EQ(inspects[4]["values"]["@QuestManager#QuestManager.enemyDead"], 0);
    EXPECT_EQ(inspects[4]["values"]["coins"], 100);
    EXPECT_EQ(inspects[5]["values"]["@QuestManager#QuestManager.enemyDead"], 1);
    EXPECT_EQ(inspects[5]["values"]["@QuestManager#QuestManager.currentScore"], 150);
    EXPECT_EQ(inspects[5]["values"]["coins"], 250);
    EXPECT_EQ(inspects[5]["values"]["Canvas/CoinLabel#Text.text"], "250");
    // Eaten: the meal is the quest's last target, so the progress check completes it.
    EXPECT_EQ(inspects[6]["values"]["@GamePlay#GamePlay.EatCount"], 1);
    EXPECT_TRUE(inspects[6]["values"]["Spawners/Den/Wolf:active"].is_null());
    EXPECT_EQ(inspects[7]["values"]["Canvas/SuccessPanel:active"], true);
    EXPECT_EQ(inspects[7]["values"]["pref:int:currentQuest"], 1);
    EXPECT_EQ(inspects[7]["values"]["@QuestManager#QuestManager.currentScore"], 150 + 50 + 250);

    std::vector<int> changes;
    for (auto& c : records("coins")) changes.push_back(c["change"].get<int>());
    EXPECT_EQ(changes, (std::vector<int>{100, 150, 50, 250}));
    EXPECT_NE(text("stdout.txt").find("Kill counted: Wolf (+150 coins)"), std::string::npos) << text("stdout.txt");
}

}  // namespace
}  // namespace talon::test
