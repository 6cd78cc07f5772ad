// The level's HUD and panels on the shipped content, each control clicked as a player would: the
// in-level shop (a nest item shows the nest in the same place of the list; an attack pack adds
// charges), the zoom panel, the quest panel, drinking at the lake, the revive offer paid with coins, giving up,
// and the retry from the failure panel.
#include "TalonCommand.h"

namespace talon::level_tests {
namespace {

// Each test plays one scripted scenario through the talon command and then checks what its inspect
// steps saw, so the checks run after the game has ended.
class PanelsTest : public TalonCommandTest {
protected:
    /// Runs a scenario on the shipped level and returns the values of its inspect steps.
    std::vector<json> run(const json& scenario) {
        writeJson(dir / "scenario.json", scenario);
        // The command starts in the source folder, where the relative `content` is the shipped
        // content. The scenario, the stored data and the trace stay in the test's own folder.
        const int status = talon("run '" + (dir / "scenario.json").string() + "' --content content --data '" + (dir / "data").string() +
                                     "' --trace '" + (dir / "trace.jsonl").string() + "'",
                                 source());
        // An EXPECT, not an ASSERT: a fatal assertion cannot be used in a function that returns a
        // value, and reading on lets the trace's own errors be reported too.
        EXPECT_EQ(status, 0) << stderrText();
        std::vector<json> out;
        for (const auto& line : lines("trace.jsonl")) {
            const json r = json::parse(line);
            // Kept in trace order, so entry i belongs to the scenario's inspect step i, counted
            // from 0. Adding an inspect step shifts the indexes used after it.
            if (r["type"] == "inspect") out.push_back(r["values"]);
            // A click the game did not accept fails the test here, so the scenarios need no check
            // of their own for it.
            if (r["type"] == "click") {
                EXPECT_EQ(r["accepted"], true) << r["path"];
            }
            if (r["type"] == "error") ADD_FAILURE() << r["text"];
        }
        return out;
    }
};

TEST_F(PanelsTest, TheShopTheZoomAndTheQuestPanelWorkFromTheirButtons) {
    // The stored Attack of 1 and the 1000 coins are the starting point for the sums checked after
    // shopping. At 50 frames a second, the 0.2 s between a click and its inspection is 10 frames.
    const auto seen = run(json::parse(R"({"start": "GamePlay", "fps": 50, "until": 4, "coins": 1000,
        "prefs": {"currentQuest": {"int": 5}, "Tutorial": {"int": 1}, "Attack": {"int": 1}},
        "steps": [
          {"at": 0.5, "click": "Canvas/InstructionPanel/StartBtn"},
          {"at": 1.0, "inspect": ["World/Home:active", "World/Nests/OakNest:active", "World/Mate:active", "World/Pack:active",
                                  "Canvas/GameBtns/AttackBtn/Count#Text.text"]},
          {"at": 1.2, "click": "Canvas/GameBtns/ShopBtn"},
          {"at": 1.4, "inspect": ["Canvas/Shop:active", "Bird:tag"]},
          {"at": 1.6, "click": "Canvas/Shop/Nests/CliffNest/Select"},
          {"at": 1.8, "click": "Canvas/Shop/BuyAttack2"},
          {"at": 2.0, "inspect": ["pref:int:Nest", "World/Nests/OakNest:active", "World/Nests/CliffNest:active", "pref:int:Attack",
                                  "coins", "Canvas/GameBtns/Coins#Text.text"]},
          {"at": 2.2, "click": "Canvas/Shop/CloseBtn"},
          {"at": 2.4, "inspect": ["Canvas/Shop:active", "Bird:tag"]},
          {"at": 2.6, "click": "Canvas/GameBtns/ZoomBtn"},
          {"at": 2.8, "inspect": ["Canvas/ZoomPnl:active", "ZoomCam:active"]},
          {"at": 3.0, "click": "Canvas/ZoomPnl/CloseBtn"},
          {"at": 3.2, "inspect": ["Canvas/ZoomPnl:active", "ZoomCam:active"]},
          {"at": 3.3, "click": "Canvas/GameBtns/QuestBtn"},
          {"at": 4.0, "inspect": ["Canvas/QuestPanel#Animator.state"]}]})"));
    // Fatal, because the checks below index up to seen[6]. The last inspection falls exactly on
    // the `until` time of 4 s and is still expected.
    ASSERT_EQ(seen.size(), 7u);
    // Compares the whole object, so a missing or an extra value fails as well as a wrong one.
    EXPECT_EQ(seen[0],
              (json{{"World/Home:active", true},
                    {"World/Nests/OakNest:active", true},
                    {"World/Mate:active", true},
                    {"World/Pack:active", false},
                    {"Canvas/GameBtns/AttackBtn/Count#Text.text", "1"}}))
        << "quest 5 shows the home, the first nest and the mate, not the pack";
    // The open shop takes the Player tag off the bird; the inspection after closing expects it
    // back.
    EXPECT_EQ(seen[1], (json{{"Canvas/Shop:active", true}, {"Bird:tag", "Untagged"}}));
    // Both purchases are checked together: 1000 - 700 = 300 coins for the nest and the pack, and 1
    // + 2 = 3 charges. The new nest must replace the old one in the world, and the coin label must
    // follow the balance.
    EXPECT_EQ(seen[2],
              (json{{"pref:int:Nest", 1},
                    {"World/Nests/OakNest:active", false},
                    {"World/Nests/CliffNest:active", true},
                    {"pref:int:Attack", 3},
                    {"coins", 700},
                    {"Canvas/GameBtns/Coins#Text.text", "700"}}));
    EXPECT_EQ(seen[3], (json{{"Canvas/Shop:active", false}, {"Bird:tag", "Player"}})) << "closing the shop makes the bird huntable again";
    EXPECT_EQ(seen[4], (json{{"Canvas/ZoomPnl:active", true}, {"ZoomCam:active", true}}));
    EXPECT_EQ(seen[5], (json{{"Canvas/ZoomPnl:active", false}, {"ZoomCam:active", false}}));
    // Read 0.7 s after the click on the quest button, which gives the animator 35 frames to reach
    // the state.
    EXPECT_EQ(seen[6]["Canvas/QuestPanel#Animator.state"], "Out");
}

TEST_F(PanelsTest, DrinkingReviveAndFailureWorkFromTheirButtons) {
    // The steps build on each other: the move puts the bird where the drink button appears, and
    // the coins must cover the revive later on. Damage comes from direct calls, 150 being more
    // than the bird's health, while the answers to it are clicks.
    auto seen = run(json::parse(R"({"start": "GamePlay", "fps": 50, "until": 12, "coins": 1000,
        "prefs": {"currentQuest": {"int": 3}, "Tutorial": {"int": 1}},
        "steps": [
          {"at": 0.5, "click": "Canvas/InstructionPanel/StartBtn"},
          {"at": 0.8, "move": "Bird", "position": [45, 0.25, 29], "rotation": [0, 0, 0]},
          {"at": 1.2, "inspect": ["Canvas/GameBtns/Actions/DrinkBtn:active"]},
          {"at": 1.4, "click": "Canvas/GameBtns/Actions/DrinkBtn"},
          {"at": 2.5, "inspect": ["Canvas/ActionBar:active", "Canvas/ActionBar/Fill:active"]},
          {"at": 5.0, "inspect": ["Canvas/GameBtns/Actions/DrinkBtn:active", "coins", "Canvas/GameBtns/Coins#Text.text",
                                  "Canvas/ActionBar:active"]},
          {"at": 5.2, "call": "Bird#PlayerHealth.DamagePlayer", "arg": 150},
          {"at": 5.4, "inspect": ["Canvas/RevivePnl:active", "timescale", "Bird:tag"]},
          {"at": 5.6, "click": "Canvas/RevivePnl/CoinsBtn"},
          {"at": 5.8, "inspect": ["Canvas/RevivePnl:active", "timescale", "Bird:tag", "Bird#PlayerHealth.currentHealth", "coins"]},
          {"at": 6.0, "call": "Bird#PlayerHealth.DamagePlayer", "arg": 500},
          {"at": 6.2, "click": "Canvas/RevivePnl/GiveUpBtn"},
          {"at": 8.0, "inspect": ["Canvas/RevivePnl:active", "Canvas/FailurePanel:active", "timescale"]},
          {"at": 8.2, "click": "Canvas/FailurePanel/RetryBtn"},
          {"at": 9.0, "inspect": ["scene", "Canvas/InstructionPanel:active", "Canvas/FailurePanel:active"]}]})"));
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen[0]["Canvas/GameBtns/Actions/DrinkBtn:active"], true) << "the south shore offers a drink";
    EXPECT_EQ(seen[1], (json{{"Canvas/ActionBar:active", true}, {"Canvas/ActionBar/Fill:active", true}})) << "the bar shows mid-drink";
    // Drops the mid-drink look, so from here seen[1] is the inspection at 5.0 s, seen[2] the
    // revive offer, seen[3] the paid revive, seen[4] the failure and seen[5] the retry.
    seen.erase(seen.begin() + 1);
    // The reward varies, so 1000 coins become 1025 to 1059, and later checks count from the value
    // seen here.
    EXPECT_GE(seen[1]["coins"].get<int>(), 1025) << "a drink pays 25 to 59 coins";
    EXPECT_LE(seen[1]["coins"].get<int>(), 1059);
    EXPECT_EQ(seen[1]["Canvas/GameBtns/Coins#Text.text"], std::to_string(seen[1]["coins"].get<int>()));
    EXPECT_EQ(seen[1]["Canvas/ActionBar:active"], false);
    // The offer stops game time, yet the scenario's next steps still run, so their times do not
    // depend on the timescale.
    EXPECT_EQ(seen[2], (json{{"Canvas/RevivePnl:active", true}, {"timescale", 0.0}, {"Bird:tag", "Untagged"}}));
    // Quest 3 starts the bird at 100 + 2 x 3 = 106; 150 damage leaves -44, one point comes back at
    // once (the regeneration timer ran while the health was full), and the coins heal 70 % of 106.
    EXPECT_EQ(seen[3]["Canvas/RevivePnl:active"], false);
    EXPECT_EQ(seen[3]["timescale"], 1.0);
    EXPECT_EQ(seen[3]["Bird:tag"], "Player");
    // 70 % of 106 is 74.2, which counts as 74 whole points. Healing starts from the negative value
    // and not from 0, so the bird ends at 31.
    EXPECT_EQ(seen[3]["Bird#PlayerHealth.currentHealth"], -43 + 74);
    // The revive costs 500: with 1040 coins after the drink, 540 remain.
    EXPECT_EQ(seen[3]["coins"], seen[1]["coins"].get<int>() - 500);
    // The second hit of 500 brings the offer back, and this time it is declined. The failure panel
    // takes its place and time stands still again.
    EXPECT_EQ(seen[4], (json{{"Canvas/RevivePnl:active", false}, {"Canvas/FailurePanel:active", true}, {"timescale", 0.0}}))
        << "giving up fails the quest";
    // The scene name is the same before and after a retry; the instruction panel being back is
    // what shows that the level started over.
    EXPECT_EQ(seen[5], (json{{"scene", "GamePlay"}, {"Canvas/InstructionPanel:active", true}, {"Canvas/FailurePanel:active", false}}));
}

}  // namespace
}  // namespace talon::level_tests
