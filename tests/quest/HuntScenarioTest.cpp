// A hunt end to end through the `talon` command: a spawner brings a creature, the player's
// damage kills it, its body turns "Dead", the kill counts five seconds later (150 coins and a
// progress check), the bird eats the body and the quest, whose targets are one kill and one
// meal, completes.
#include "tests/support/TalonRun.h"

#include <string>
#include <vector>

namespace talon::test {
namespace {

using nlohmann::json;
using testing_support::TalonRun;

TEST(HuntScenarioTest, ASpawnedCreatureIsKilledTurnsDeadCountsFiveSecondsLaterAndIsEaten) {
    TalonRun talon;
    ASSERT_EQ(talon.runFixture("creatures", "hunt.json", {"--narrate"}), 0) << talon.stderrText();
    EXPECT_TRUE(talon.records("error").empty()) << talon.records("error")[0].dump();

    const auto inspects = talon.inspections();
    ASSERT_EQ(inspects.size(), 8u);
    // Spawned one second after the quest started, where the spawner's point is.
    EXPECT_EQ(inspects[0]["@spawnEnemy#spawnEnemy.count"], 0);
    EXPECT_EQ(inspects[1]["@spawnEnemy#spawnEnemy.count"], 1);
    EXPECT_EQ(inspects[1]["Spawners/Den/Wolf:tag"], "Respawn");
    EXPECT_EQ(inspects[1]["Spawners/Den/Wolf:position"], json::array({60, 0, 0}));
    // Killed through the damage operation; the body turns "Dead" half a second later.
    EXPECT_EQ(inspects[2]["Spawners/Den/Wolf#NpcAi.dead"], true);
    EXPECT_EQ(inspects[2]["Spawners/Den/Wolf#NpcAi.health"], 0);
    EXPECT_EQ(inspects[2]["Spawners/Den/Wolf:tag"], "Respawn");
    EXPECT_EQ(inspects[3]["Spawners/Den/Wolf:tag"], "Dead");
    EXPECT_EQ(inspects[3]["@QuestManager#QuestManager.enemyDead"], 0);
    // Counted five seconds after death: one kill, 150 coins.
    EXPECT_EQ(inspects[4]["@QuestManager#QuestManager.enemyDead"], 0);
    EXPECT_EQ(inspects[4]["coins"], 100);
    EXPECT_EQ(inspects[5]["@QuestManager#QuestManager.enemyDead"], 1);
    EXPECT_EQ(inspects[5]["@QuestManager#QuestManager.currentScore"], 150);
    EXPECT_EQ(inspects[5]["coins"], 250);
    EXPECT_EQ(inspects[5]["Canvas/CoinLabel#Text.text"], "250");
    // Eaten: the meal is the quest's last target, so the progress check completes it.
    EXPECT_EQ(inspects[6]["@GamePlay#GamePlay.EatCount"], 1);
    EXPECT_TRUE(inspects[6]["Spawners/Den/Wolf:active"].is_null());
    EXPECT_EQ(inspects[7]["Canvas/SuccessPanel:active"], true);
    EXPECT_EQ(inspects[7]["pref:int:currentQuest"], 1);
    EXPECT_EQ(inspects[7]["@QuestManager#QuestManager.currentScore"], 150 + 50 + 250);

    std::vector<int> changes;
    for (auto& c : talon.records("coins")) changes.push_back(c["change"].get<int>());
    EXPECT_EQ(changes, (std::vector<int>{100, 150, 50, 250}));
    EXPECT_NE(talon.stdoutText().find("Kill counted: Wolf (+150 coins)"), std::string::npos) << talon.stdoutText();
}

}  // namespace
}  // namespace talon::test
