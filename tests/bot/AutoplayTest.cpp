// `talon autoplay`: the bot plays the shipped quests through input alone on several seeds (the
// guard that keeps the level playable), each run replays as an ordinary scenario, and a sweep can
// be handed out as a job list and merged afterwards.
#include "BotCommand.h"
#include "tests/support/QuestTable.h"

#include <set>
#include <thread>

namespace talon::bot_tests {
namespace {

class AutoplayTest : public BotCommandTest {
protected:
    /// The shipped level's quest count, read from its content, so that an added quest is played too.
    static int questCount() { return testing_support::questCountOf(content() / "scenes/GamePlay.json"); }
};

std::string jobs() { return std::to_string(std::max(2u, std::min(6u, std::thread::hardware_concurrency()))); }

/// Quests the bot does not yet complete on every one of seeds 1 to 3 (none now). Their hand-timed
/// scenarios in content/scenarios stay the guard for them (tests/level); the report must still
/// mark and explain them.
const std::set<int> kNotYetPlayed{};

TEST_F(AutoplayTest, TheBotCompletesTheShippedQuestsOnSeveralSeeds) {
    const int status = talon("autoplay --seeds 3 --jobs " + jobs() + " --content " + quoted(content().string()) + " --report report");
    const json report = readJson(dir / "report/report.json");
    ASSERT_EQ(report["quests"].size(), static_cast<std::size_t>(questCount())) << text("stderr.txt");
    EXPECT_EQ(report["runs"], 3 * questCount());
    for (const auto& q : report["quests"]) {
        const int quest = q["quest"].get<int>();
        SCOPED_TRACE("quest " + std::to_string(quest) + ": " + q["briefing"].get<std::string>());
        EXPECT_FALSE(q["briefing"].get<std::string>().empty());
        if (kNotYetPlayed.contains(quest)) {
            EXPECT_NE(q["status"], "completed") << "the bot plays it now: take it off the list and retire its scenario";
            EXPECT_FALSE(q["explanation"].get<std::string>().empty());
            for (const auto& f : q["failures"]) EXPECT_TRUE(fs::exists(f["scenario"].get<std::string>())) << f.dump();
            continue;
        }
        EXPECT_EQ(q["completed"], 3) << q["explanation"] << "\n" << q["failures"].dump(1);
        EXPECT_GT(q["seconds"]["min"].get<double>(), 0);
        EXPECT_GT(q["coinsEarned"]["min"].get<double>(), 0) << "a completed quest pays";
    }
    EXPECT_EQ(status, kNotYetPlayed.empty() ? 0 : 1) << text("stderr.txt");
    EXPECT_TRUE(fs::exists(dir / "report/report.html"));
    // Progress is for terminals; a sweep into a file stays quiet.
    EXPECT_EQ(text("stderr.txt"), "");
}

TEST_F(AutoplayTest, ARunIsTheSameOnItsSeedAndReplaysAsAnOrdinaryScenario) {
    const std::string base = "autoplay --quest 2 --seed 7 --content " + quoted(content().string());
    ASSERT_EQ(talon(base + " --scenario first.json --result first-result.json"), 0) << text("stderr.txt");
    ASSERT_EQ(talon(base + " --scenario second.json --result second-result.json"), 0) << text("stderr.txt");
    EXPECT_EQ(text("first.json"), text("second.json"));
    const json result = readJson("first-result.json");
    EXPECT_EQ(result["outcome"], "completed");

    // Only a player's input: no field set, no handler called, no object moved.
    const json scenario = readJson("first.json");
    std::set<std::string> actions;
    for (const auto& step : scenario["steps"])
        for (const auto& [key, value] : step.items())
            if (key != "at" && key != "value") actions.insert(key);
    for (const auto& a : actions)
        EXPECT_TRUE(a == "click" || a == "press" || a == "release" || a == "tap" || a == "axis" || a == "touch") << a;

    ASSERT_EQ(talon("run first.json --content " + quoted(content().string()) + " --data data --trace trace.jsonl"), 0)
        << text("stderr.txt");
    const auto records = trace("trace.jsonl");
    std::vector<std::string> successes;
    for (const auto& r : records) {
        EXPECT_NE(r["type"], "error") << r.dump();
        if (r["type"] == "log") {
            EXPECT_NE(r["level"], "error") << r["text"];
        }
        if (r["type"] == "click") {
            EXPECT_EQ(r["accepted"], true) << r["path"];
        }
        if (r["type"] == "analytics" && r["event"] == "level_success") successes.push_back(r["params"]["level_name"]);
    }
    EXPECT_EQ(successes, std::vector<std::string>{"Level2"});
    const json& end = records.back();
    ASSERT_EQ(end["type"], "end");
    EXPECT_EQ(end["coins"], result["wallet"]["startCoins"].get<int>() + result["coinsEarned"].get<int>());
}

TEST_F(AutoplayTest, TheCampaignCarriesOneSaveFromAFreshInstallAndBuysThroughTheGamesScreens) {
    ASSERT_EQ(talon("autoplay --campaign --seeds 1 --first-seed 3 --report campaign --content " + quoted(content().string())), 0)
        << text("stderr.txt");
    const json campaign = readJson(dir / "campaign/campaigns/seed-3.json");
    EXPECT_EQ(campaign["completed"], true);
    const auto& wallets = campaign["wallets"];
    ASSERT_EQ(wallets.size(), static_cast<std::size_t>(questCount() + 1));
    EXPECT_EQ(wallets[0], (json{{"coins", 0}, {"charges", 0}})) << "a fresh install: the shop's first visit grants the charges";
    // Each quest starts with the save the one before left: what it bought is already in it.
    const auto& runs = campaign["runs"];
    for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
        EXPECT_EQ(runs[i + 1]["wallet"]["startCoins"], runs[i]["wallet"]["endCoins"]) << "run " << i + 1;
        EXPECT_EQ(runs[i + 1]["wallet"]["startCharges"], runs[i]["wallet"]["endCharges"]) << "run " << i + 1;
    }
    EXPECT_EQ(runs[0]["wallet"]["endCharges"].get<int>(), 2 - runs[0]["specialAttacks"].get<int>());
    // Every purchase is the game's: the price it charged and the coins it left, each in its quest's run.
    int packs = 0, skins = 0;
    for (const auto& p : campaign["purchases"]) {
        SCOPED_TRACE(p.dump());
        EXPECT_GT(p["price"].get<int>(), 0);
        EXPECT_GE(p["coins"].get<int>(), 0);
        const std::string item = p["item"];
        packs += item.ends_with(" special attacks") ? 1 : 0;
        skins += item.starts_with("skin ") ? 1 : 0;
        bool inItsRun = false;
        for (const auto& r : runs)
            if (r["quest"] == p["quest"])
                for (const auto& bought : r["purchases"])
                    inItsRun = inItsRun || (bought["item"] == p["item"] && bought["coins"] == p["coins"]);
        EXPECT_TRUE(inItsRun);
    }
    EXPECT_GT(packs, 0) << "a player without purchases runs out of charges: it buys attack packs";
    EXPECT_EQ(skins, 2) << "both skins on sale, in the shop's order";

    const json report = readJson(dir / "campaign/report.json");
    ASSERT_TRUE(report.contains("campaign"));
    for (const auto& skin : report["campaign"]["skins"]) {
        EXPECT_GE(skin["affordableAtQuest"][0]["quest"].get<int>(), 0) << skin.dump();
        EXPECT_EQ(skin["boughtAtQuest"][0]["quest"], skin["affordableAtQuest"][0]["quest"]) << "bought as soon as affordable";
    }
    // The shipped balance holds its targets (docs/balance.md); the quest that can kill is
    // judged over several seeds, so one seed proves the others only.
    for (const auto& t : report["targets"])
        if (t["target"].get<std::string>().find("kill") == std::string::npos) {
            EXPECT_TRUE(t["met"].get<bool>()) << t.dump();
        }

    // Played alone, a quest starts with the campaign's wallet at that quest.
    ASSERT_EQ(talon("autoplay --quest 7 --seed 1 --result seven.json --content " + quoted(content().string())), 0) << text("stderr.txt");
    const json seven = readJson("seven.json")["wallet"];
    EXPECT_GT(seven["startCoins"].get<int>(), 0);
}

TEST_F(AutoplayTest, AJobsFileListsOneRunALineAndTheMergeStepReportsWhatRan) {
    ASSERT_EQ(
        talon("autoplay --quests 0-1 --seeds 2 --first-seed 5 --jobs-file jobs.txt --report sweep --content " + quoted(content().string())),
        0)
        << text("stderr.txt");
    std::vector<std::string> lines;
    std::istringstream in(text("jobs.txt"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("autoplay --quest 0 --seed 5 "), std::string::npos) << lines[0];
    EXPECT_NE(lines[3].find("autoplay --quest 1 --seed 6 "), std::string::npos) << lines[3];
    EXPECT_FALSE(fs::exists(dir / "sweep/runs/quest-00-seed-5.json")) << "writing the list runs nothing";

    // As GNU parallel would, run two of the lines, then merge.
    for (const int i : {0, 3})
        ASSERT_EQ(std::system(("cd " + quoted(dir.string()) + " && " + lines[static_cast<std::size_t>(i)] + " >/dev/null").c_str()), 0);
    EXPECT_EQ(talon("autoplay --merge sweep --content " + quoted(content().string())), 0) << text("stderr.txt");
    const json report = readJson(dir / "sweep/report.json");
    EXPECT_EQ(report["runs"], 2);
    ASSERT_EQ(report["quests"].size(), 2u);
    EXPECT_EQ(report["quests"][1]["quest"], 1);
}

TEST_F(AutoplayTest, AJobsFileNeverCarriesAPathThatAShellWouldSplit) {
    // A content folder whose name holds a line break, as a careless script might make one.
    fs::create_directory_symlink(fs::absolute(content()), dir / "con\ntouch injected");
    for (const std::string option : {"--report", "--content"}) {
        SCOPED_TRACE(option);
        const std::string rest = option == "--report" ? " " + quoted("sweep\ntouch injected") + " --content " + quoted(content().string())
                                                      : " " + quoted((dir / "con\ntouch injected").string()) + " --report sweep";
        EXPECT_EQ(talon("autoplay --quests 0 --seeds 1 --jobs-file jobs.txt " + option + rest), 2);
        EXPECT_NE(text("stderr.txt").find(option + ": the path holds a control character (\\x0a)"), std::string::npos)
            << text("stderr.txt");
        EXPECT_FALSE(fs::exists(dir / "jobs.txt"));
        EXPECT_FALSE(fs::exists(dir / "touch injected"));
    }
}

TEST_F(AutoplayTest, BadArgumentsAreRefusedWithWhatWasExpected) {
    struct Case {
        std::string args, message;
    };
    const std::string last = std::to_string(questCount() - 1);
    const std::string past = std::to_string(questCount());
    for (const Case& c : {Case{"--quests 3-" + std::to_string(questCount() + 10), "the level has quests 0 to " + last},
                          Case{"--quests north", "expected FIRST-LAST"},
                          Case{"--quest " + past + " --seed 1", "--quest: the level has quests 0 to " + last + ", got " + past},
                          Case{"--merge nowhere", "nowhere/runs: no run results"},
                          Case{"--quests 0 --seeds 1 --report r --against nowhere", "--against: nowhere/report.json cannot be read"}}) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(talon("autoplay " + c.args + " --content " + quoted(content().string())), 2);
        EXPECT_NE(text("stderr.txt").find(c.message), std::string::npos) << text("stderr.txt");
    }
}

}  // namespace
}  // namespace talon::bot_tests
