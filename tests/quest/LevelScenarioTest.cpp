// The level end to end through the `talon` command: briefing, start, a meal, a delivery, the
// quest's success and the next quest, read back from the trace and the narration.
#include "tests/support/TalonRun.h"

#include <algorithm>
#include <string>
#include <vector>

namespace talon::test {
namespace {

using nlohmann::json;
using testing_support::TalonRun;

// The whole run happens in the talon command, so the test sees only its exit code, output and
// trace. A non-zero exit stops the test here and prints the error text.
TEST(LevelScenarioTest, AQuestIsBriefedPlayedPaidStoredAndFollowedByTheNext) {
    TalonRun talon;
    ASSERT_EQ(talon.runFixture("quest", "level.json", {"--narrate"}), 0) << talon.stderrText();

    const auto narration = talon.stdoutLines();
    EXPECT_NE(std::find(narration.begin(), narration.end(), "Quest 1: Objective of quest 1"), narration.end());
    EXPECT_NE(std::find(narration.begin(), narration.end(), "Quest 1 complete: +250 coins (Level1)"), narration.end());
    EXPECT_NE(std::find(narration.begin(), narration.end(), "Quest 2: Objective of quest 2"), narration.end());

    const auto inspects = talon.inspections();
    // The indexes below follow the order of the scenario's inspections, so the count is asserted
    // before any of them is read.
    ASSERT_EQ(inspects.size(), 7u);
    EXPECT_EQ(inspects[0]["Canvas/InstructionPanel:active"], true);
    EXPECT_EQ(inspects[0]["Canvas/InstructionPanel/Objective#Text.text"], "Objective of quest 1");
    EXPECT_EQ(inspects[1]["Canvas/InstructionPanel:active"], false);
    EXPECT_EQ(inspects[1]["@QuestManager#QuestManager.temp"], false);
    EXPECT_EQ(inspects[2]["@GamePlay#GamePlay.EatCount"], 1);
    EXPECT_EQ(inspects[3]["Canvas/GameBtns/PickBtn:active"], true);
    EXPECT_EQ(inspects[4]["@GamePlay#GamePlay.DropCount"], 1);
    EXPECT_EQ(inspects[5]["Canvas/SuccessPanel:active"], true);
    // Success alone does not advance the stored quest. It is still 1 here and becomes 2 only in
    // the last inspection, after the next button.
    EXPECT_EQ(inspects[5]["pref:int:currentQuest"], 1);
    // The meal's 50 and the quest's 250. The delivery's random pay reaches the balance but not
    // this score, which is why an exact value can be expected.
    EXPECT_EQ(inspects[5]["@QuestManager#QuestManager.currentScore"], 300);
    EXPECT_EQ(inspects[6]["@QuestManager#QuestManager.currentQuest"], 2);
    EXPECT_EQ(inspects[6]["pref:int:currentQuest"], 2);
    EXPECT_EQ(inspects[6]["Canvas/InstructionPanel/Objective#Text.text"], "Objective of quest 2");

    const auto clicks = talon.records("click");
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0]["path"], "Canvas/InstructionPanel/StartBtn");
    EXPECT_EQ(clicks[1]["path"], "Canvas/SuccessPanel/NextBtn");
    for (auto& c : clicks) EXPECT_EQ(c["accepted"], true);

    // Coins: the scenario's 100, the meal's 50, the delivery's 50..99, the quest's 250.
    const auto coins = talon.records("coins");
    // The first record is the starting 100, so the earnings begin at index 1.
    ASSERT_EQ(coins.size(), 4u);
    EXPECT_EQ(coins[1]["change"], 50);
    EXPECT_GE(coins[2]["change"].get<int>(), 50);
    EXPECT_LE(coins[2]["change"].get<int>(), 99);
    EXPECT_LT(coins[1]["t"].get<double>(), coins[2]["t"].get<double>());
    EXPECT_EQ(coins[3]["change"], 250);

    std::vector<int> storedQuests;
    for (auto& p : talon.records("pref"))
        if (p["key"] == "currentQuest") storedQuests.push_back(p["value"].get<int>());
    // Compares the full list of writes, so an extra or repeated store of the quest would fail as
    // well as a wrong one.
    EXPECT_EQ(storedQuests, (std::vector<int>{1, 2}));

    std::vector<std::string> sceneEvents;
    for (auto& s : talon.records("scene")) sceneEvents.push_back(s["event"].get<std::string>() + " " + s["name"].get<std::string>());
    // The next quest is played in a fresh load of the same scene, hence the unload between the two
    // loads.
    EXPECT_EQ(sceneEvents, (std::vector<std::string>{"loaded GamePlay", "unloaded GamePlay", "loaded GamePlay"}));

    const auto success = talon.records("analytics");
    // Searches the records instead of indexing them, so other analytics events may come before or
    // after this one.
    EXPECT_NE(std::find_if(success.begin(), success.end(),
                           [](const json& a) { return a["event"] == "level_success" && a["params"]["level_name"] == "Level1"; }),
              success.end());
}

}  // namespace
}  // namespace talon::test
