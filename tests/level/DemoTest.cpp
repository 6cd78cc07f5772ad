// `talon play` from a fresh install: after the front end's flow, quests 0, 1 and 2 are played
// with on-screen controls, keys, axes and touches only, and the trace shows each step of them.
#include "TalonCommand.h"

#include <algorithm>
#include <memory>

namespace talon::level_tests {
namespace {

/// The demo runs once for all the tests of this file.
class DemoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        run = std::make_unique<TalonCommand>("demo");
        const fs::path data = run->dir() / "data";
        fs::create_directories(data);
        status =
            run->run("play --data '" + data.string() + "' --trace '" + (run->dir() / "trace.jsonl").string() + "'", TalonCommand::source());
        trace = run->trace();
    }
    static void TearDownTestSuite() { run.reset(); }

    static std::string stderrText() { return run->stderrText(); }
    static std::vector<std::string> stdoutLines() { return run->lines("stdout.txt"); }
    static std::vector<json> of(const std::string& type) { return recordsOf(trace, type); }
    static bool narrated(const std::string& line) {
        const auto out = stdoutLines();
        return std::find(out.begin(), out.end(), line) != out.end();
    }
    /// Coin changes in order, from the first one at or after `from` seconds.
    static std::vector<int> coinChanges(double from) {
        std::vector<int> out;
        for (const auto& r : of("coins"))
            if (r["t"].get<double>() >= from) out.push_back(r["change"].get<int>());
        return out;
    }
    /// When the first record of a type with a field of that value was written; -1 if none was.
    static double firstTime(const std::string& type, const std::string& field, const json& value) {
        for (const auto& r : trace)
            if (r["type"] == type && r[field] == value) return r["t"].get<double>();
        return -1;
    }

    static std::unique_ptr<TalonCommand> run;
    static int status;
    static std::vector<json> trace;
};

std::unique_ptr<TalonCommand> DemoTest::run;
int DemoTest::status = -1;
std::vector<json> DemoTest::trace;

TEST_F(DemoTest, TheDemoIsPlayedThroughInputAlone) {
    const json demo = readJson(TalonCommand::source() / "content/demo/demo.json");
    const std::vector<std::string> input{"click", "press", "release", "tap", "axis", "touch", "inspect"};
    for (const auto& step : demo["steps"]) {
        const bool byInput = std::any_of(input.begin(), input.end(), [&](const std::string& a) { return step.contains(a); });
        EXPECT_TRUE(byInput) << step.dump();
    }
    EXPECT_EQ(status, 0) << stderrText();
    for (const auto& c : of("click")) EXPECT_EQ(c["accepted"], true) << c["path"];
    EXPECT_TRUE(of("error").empty());
    for (const auto& r : of("log")) EXPECT_NE(r["level"], "error") << r["text"];
}

TEST_F(DemoTest, QuestsZeroOneAndTwoAreBriefedPlayedPaidAndFollowedByTheNext) {
    ASSERT_EQ(status, 0) << stderrText();
    for (const char* line :
         {"Quest 0 complete: +250 coins (Level0)", "Quest 1 complete: +250 coins (Level1)", "Quest 2 complete: +250 coins (Level2)"})
        EXPECT_TRUE(narrated(line)) << line;
    for (int q = 0; q < 3; ++q) {
        const auto out = stdoutLines();
        EXPECT_TRUE(
            std::any_of(out.begin(), out.end(), [&](const std::string& l) { return l.rfind("Quest " + std::to_string(q) + ": ", 0) == 0; }))
            << "the briefing of quest " << q;
    }

    std::vector<std::string> successes;
    for (const auto& a : of("analytics"))
        if (a["event"] == "level_success") successes.push_back(a["params"]["level_name"]);
    EXPECT_EQ(successes, (std::vector<std::string>{"Level0", "Level1", "Level2"}));

    std::vector<int> stored;
    for (const auto& p : of("pref"))
        if (p["key"] == "currentQuest") stored.push_back(p["value"].get<int>());
    EXPECT_EQ(stored, (std::vector<int>{0, 1, 2})) << "each completion stores its quest, each next stores the following one";

    int levelLoads = 0;
    for (const auto& s : of("scene"))
        if (s["event"] == "loaded" && s["name"] == "GamePlay") ++levelLoads;
    EXPECT_EQ(levelLoads, 4) << "the first start, the tutorial's skip, and the next of quests 0 and 1";
    const json end = of("end").at(0);
    EXPECT_EQ(end["scene"], "MainMenu");
    EXPECT_EQ(end["prefs"]["currentQuest"]["value"], 2);
}

TEST_F(DemoTest, EachQuestPaysForWhatTheBirdDid) {
    ASSERT_EQ(status, 0) << stderrText();
    // From the first game start on: quest 0 eats its hare (50) and pays 250; quest 1's dive kill
    // counts (150), its delivered body pays 50..99 and the quest 250; quest 2's delivered feather
    // pays 40..79 and the quest 250.
    const auto changes = coinChanges(firstTime("click", "path", "Canvas/InstructionPanel/StartBtn"));
    ASSERT_EQ(changes.size(), 7u);
    EXPECT_EQ(changes[0], 50);
    EXPECT_EQ(changes[1], 250);
    EXPECT_EQ(changes[2], 150);
    EXPECT_GE(changes[3], 50);
    EXPECT_LE(changes[3], 99);
    EXPECT_EQ(changes[4], 250);
    EXPECT_GE(changes[5], 40);
    EXPECT_LE(changes[5], 79);
    EXPECT_EQ(changes[6], 250);
    EXPECT_TRUE(narrated("Kill counted: Rabbit (+150 coins)"));
    EXPECT_EQ(of("end").at(0)["prefs"]["Attack"]["value"], 1) << "the dive spent one of the two first-run charges";
}

TEST_F(DemoTest, TheSuccessPanelsNextButtonShowsAnInterstitialThoughItHidesItsPanel) {
    ASSERT_EQ(status, 0) << stderrText();
    const double next = firstTime("click", "path", "Canvas/SuccessPanel/NextBtn");
    ASSERT_GE(next, 0);
    const auto shows = of("ad");
    EXPECT_TRUE(
        std::any_of(shows.begin(), shows.end(),
                    [&](const json& r) { return r["action"] == "show" && r["kind"] == "interstitial" && r["t"].get<double>() == next; }))
        << "the first Next of the demo, at " << next << " s";
}

}  // namespace
}  // namespace talon::level_tests
