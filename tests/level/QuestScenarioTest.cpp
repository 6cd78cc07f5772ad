// The quests the autoplay bot cannot yet complete on every seed keep a hand-timed scenario:
// content/scenarios/quest-NN.json loads the level at quest NN, stands the bird by each target with
// `move` and acts with the keys and buttons a player has; the run must end on the success panel
// (the end panel after the last). Some scenarios close with an `expect` step of their own (panel,
// stored quest, coins). The bot's test (tests/bot) guards every other quest.
#include "TalonCommand.h"
#include "tests/support/QuestTable.h"

#include <regex>

namespace talon::level_tests {
namespace {

int questCount() { return testing_support::questCountOf(TalonCommand::source() / "content/scenes/GamePlay.json"); }

/// The quest numbers of the scenarios in content/scenarios, in order.
std::vector<int> scenarioQuests() {
    std::vector<int> out;
    const fs::path folder = TalonCommand::source() / "content/scenarios";
    // Once the bot plays every quest, no scenario (and no folder) is left.
    if (!fs::is_directory(folder)) return out;
    const std::regex name(R"(quest-(\d\d)\.json)");
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, m, name)) out.push_back(std::stoi(m[1]));
    }
    std::sort(out.begin(), out.end());
    return out;
}

class QuestScenarioTest : public TalonCommandTest, public ::testing::WithParamInterface<int> {
protected:
    static std::string name(int quest) { return std::string("quest-") + (quest < 10 ? "0" : "") + std::to_string(quest); }
    fs::path scenario() const { return source() / "content/scenarios" / (name(GetParam()) + ".json"); }

    int play() {
        const int status = talon("run '" + scenario().string() + "' --content content --data '" + (dir / "data").string() + "' --trace '" +
                                     (dir / "trace.jsonl").string() + "'",
                                 source());
        for (const auto& l : lines("trace.jsonl")) trace.push_back(json::parse(l));
        return status;
    }
    std::vector<json> of(const std::string& type) const { return recordsOf(trace, type); }

    std::vector<json> trace;
};

TEST_P(QuestScenarioTest, TheQuestIsCompletedByStandingByEachTarget) {
    const int quest = GetParam();
    const json sc = readJson(scenario());
    EXPECT_EQ(sc["prefs"]["currentQuest"]["int"], quest);
    EXPECT_LE(sc["fps"].get<int>(), 60);
    for (const auto& step : sc["steps"]) {
        EXPECT_FALSE(step.contains("set") || step.contains("call")) << step.dump();
        if (step.contains("move")) {
            EXPECT_EQ(step["move"], "Bird") << "only the bird is moved";
        }
    }

    ASSERT_EQ(play(), 0) << stderrText();
    EXPECT_TRUE(of("error").empty()) << (of("error").empty() ? "" : of("error")[0].dump());
    for (const auto& r : of("log")) EXPECT_NE(r["level"], "error") << r["text"];
    for (const auto& c : of("click")) EXPECT_EQ(c["accepted"], true) << c["path"];

    // The scenario's last look at the game: an inspection, or an expectation that talon checked.
    std::vector<json> looks;
    for (const auto& r : trace)
        if (r["type"] == "inspect" || r["type"] == "expect") looks.push_back(r);
    ASSERT_FALSE(looks.empty());
    for (const auto& e : of("expect")) EXPECT_EQ(e["met"], true) << e.dump();
    const json& last = looks.back()["values"];
    const bool lastQuest = quest == questCount() - 1;
    EXPECT_EQ(last[lastQuest ? "Canvas/QuestEndPanel:active" : "Canvas/SuccessPanel:active"], true);
    // The last quest starts the game over: the store is emptied and the quest number is 0.
    EXPECT_EQ(last["pref:int:currentQuest"], lastQuest ? json() : json(quest));

    std::vector<std::string> successes;
    for (const auto& a : of("analytics"))
        if (a["event"] == "level_success") successes.push_back(a["params"]["level_name"]);
    EXPECT_EQ(successes, (std::vector<std::string>{"Level" + std::to_string(lastQuest ? 0 : quest)}));
}

std::string questName(const ::testing::TestParamInfo<int>& quest) {
    return std::string("Quest") + (quest.param < 10 ? "0" : "") + std::to_string(quest.param);
}

INSTANTIATE_TEST_SUITE_P(QuestsTheBotCannotPlay, QuestScenarioTest, ::testing::ValuesIn(scenarioQuests()), questName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(QuestScenarioTest);

}  // namespace
}  // namespace talon::level_tests
