// The balance report: per-quest figures over the seeds, failures with their seed and scenario,
// quests the bot never completed marked and explained, and a page that needs nothing from outside.
#include "bot/BalanceReport.h"

#include "BotCommand.h"

namespace talon::bot_tests {
namespace {

// Builds a run result with figures that follow from its arguments, so a test can work out the
// expected numbers by hand: quest 1 on seed 3 has 75 health lost out of 102. Tests that judge
// health overwrite `healthLost` afterwards.
QuestRun run(int quest, std::uint32_t seed, const std::string& outcome, double seconds, int coins) {
    QuestRun r;
    r.quest = quest;
    r.seed = seed;
    r.outcome = outcome;
    // The angle brackets and the ampersand are there for the page test, which expects them escaped
    // in the HTML.
    r.briefing = "Quest <" + std::to_string(quest) + "> & co";
    r.seconds = seconds;
    r.coinsEarned = coins;
    r.healthLost = 25.0 * seed;
    r.maxHealth = 100 + 2 * quest;
    r.deaths = outcome == "died" ? 2 : 0;
    r.revives = outcome == "died" ? 1 : 0;
    r.specialAttacks = quest;
    // Any outcome but "completed" counts as a failure here and gets the three texts that the
    // report quotes for it.
    if (outcome != "completed") {
        r.explanation = "why " + std::to_string(seed);
        r.scenario = "scenarios/q" + std::to_string(quest) + "-" + std::to_string(seed) + ".json";
        r.unmet = "kills 1 of 3";
    }
    return r;
}

TEST(BalanceReportTest, EachQuestIsSummedUpOverItsSeeds) {
    // The runs are out of order on purpose, quest 1 before quest 0 and seed 2 before seed 1. The
    // checks below index quests by number and expect seed 1 first, so they also hold the report to
    // sorting both.
    const BalanceReport report({run(1, 2, "completed", 30, 300), run(1, 1, "completed", 10, 100), run(1, 3, "time out", 0, 50),
                                run(0, 1, "completed", 20, 250), run(2, 1, "died", 0, 0), run(2, 2, "no target in reach", 0, 0)});
    const nlohmann::json j = report.toJson();
    EXPECT_EQ(j["runs"], 6);
    // Only quest 0 counts: quest 1 completed 2 of 3 runs and quest 2 none of its 2.
    EXPECT_EQ(j["questsCompletedOnEverySeed"], 1);
    // An assertion that stops the test, because indexing a const JSON array past its end is
    // undefined behaviour.
    ASSERT_EQ(j["quests"].size(), 3u);

    const auto& sometimes = j["quests"][1];
    EXPECT_EQ(sometimes["quest"], 1);
    EXPECT_EQ(sometimes["completed"], 2);
    EXPECT_NEAR(sometimes["completionRate"].get<double>(), 2.0 / 3, 1e-9);
    EXPECT_EQ(sometimes["status"], "sometimes fails");
    // Time to complete counts completed runs only; the other figures count every run.
    EXPECT_EQ(sometimes["seconds"],
              (nlohmann::json{{"min", 10.0},
                              {"median", 20.0},
                              {"mean", 20.0},
                              {"max", 30.0},
                              {"perSeed", {{{"seed", 1}, {"value", 10.0}}, {{"seed", 2}, {"value", 30.0}}}}}));
    // The failed run's 50 is included: the middle of 50, 100 and 300 is 100, while the completed
    // runs alone would give 200.
    EXPECT_EQ(sometimes["coinsEarned"]["median"], 100.0);
    // Health lost is a share of the bird's real maximum in that quest (102 in quest 1), not of the bar's 100.
    EXPECT_NEAR(sometimes["healthLostPercent"]["max"].get<double>(), 100 * 75.0 / 102, 1e-9);
    EXPECT_EQ(sometimes["coinsEarned"]["perSeed"].size(), 3u) << "every seed's point, failed ones too";
    ASSERT_EQ(sometimes["failures"].size(), 1u);
    EXPECT_EQ(sometimes["failures"][0],
              (nlohmann::json{{"seed", 3},
                              {"outcome", "time out"},
                              {"explanation", "why 3"},
                              {"unmet", "kills 1 of 3"},
                              {"scenario", "scenarios/q1-3.json"}}));

    const auto& never = j["quests"][2];
    EXPECT_EQ(never["status"], "cannot complete");
    // Failures are grouped by outcome, each with its own count out of all the quest's seeds.
    EXPECT_EQ(never["explanation"], "died on 1 of 2 seeds; no target in reach on 1 of 2 seeds");
    EXPECT_EQ(never["revives"]["max"], 1.0);
    EXPECT_EQ(never["deaths"]["max"], 2.0);
    EXPECT_FALSE(report.allCompleted());
    EXPECT_TRUE(BalanceReport({run(0, 1, "completed", 20, 250)}).allCompleted());
    EXPECT_FALSE(BalanceReport({}).allCompleted()) << "no run proves nothing";
}

TEST(BalanceReportTest, EachBalanceTargetIsJudgedOnItsFigure) {
    QuestRun calm = run(0, 1, "completed", 60, 300);
    calm.healthLost = 0;
    // Each source of income maps to the coins it paid and the seconds spent on it. Quest rewards
    // take no seconds of their own, so they have no rate to compare.
    calm.earnings = {{"quest rewards", {250, 0}}, {"drinks", {50, 60}}};
    QuestRun fight = run(1, 1, "completed", 60, 300);
    fight.healthLost = 20;  // of 102: 20 %
    fight.earnings = {{"kills", {300, 30}}};
    const nlohmann::json targets = BalanceReport({calm, fight}).toJson()["targets"];
    ASSERT_EQ(targets.size(), 3u) << "no campaign, no skin target";
    EXPECT_EQ(targets[0]["met"], true) << targets[0].dump();
    EXPECT_EQ(targets[1]["met"], false) << "nothing came near killing the bird";
    // Questing pays 600 coins over 2 minutes; kills pay 300 over half a minute, more than questing.
    EXPECT_EQ(targets[2]["met"], false) << targets[2].dump();
    // The figure is coins per minute: 300 coins in 30 seconds make 600, against 50 for drinks and
    // 300 for questing as a whole.
    EXPECT_NE(targets[2]["figure"].get<std::string>().find("the best other way: kills 600"), std::string::npos) << targets[2].dump();
}

TEST(BalanceReportTest, AgainstAnEarlierReportItNamesWhatGotLongerHarderOrCheaper) {
    QuestRun slow = run(0, 1, "completed", 60, 300);
    slow.healthLost = 0;
    // Quest 1 goes unchanged into both reports, so it must add nothing to the list of changes.
    QuestRun same = run(1, 1, "completed", 20, 300);
    same.healthLost = 0;
    // Quest 0 keeps the helper's 25 health lost of 100 here, and takes 20 seconds instead of 60.
    // Coins are equal on both sides, so exactly two changes are due.
    const nlohmann::json before = BalanceReport({run(0, 1, "completed", 20, 300), same}).toJson();
    BalanceReport after({slow, same});
    after.setPrevious(before, "old/report.json");
    const nlohmann::json changes = after.toJson()["against"]["changes"];
    ASSERT_EQ(changes.size(), 2u) << changes.dump(1);
    EXPECT_EQ(changes[0]["change"], "longer");
    EXPECT_EQ(changes[0]["before"], 20.0);
    EXPECT_EQ(changes[1]["change"], "easier") << "quest 0 lost 25 % before and nothing now";
    EXPECT_NE(after.toHtml().find("Against old/report.json"), std::string::npos);
    EXPECT_THROW(after.setPrevious(nlohmann::json::array(), "x.json"), std::runtime_error) << "not a report";
}

TEST(BalanceReportTest, ThePageIsSelfContainedWithItsChartsAndEscapesWhatItQuotes) {
    const std::string html = BalanceReport({run(0, 1, "completed", 20, 250), run(1, 1, "died", 0, 0)}).toHtml();
    // These four searches cover the usual ways for a page to run a script or load something from
    // elsewhere.
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("src="), std::string::npos);
    EXPECT_EQ(html.find("href="), std::string::npos);
    EXPECT_EQ(html.find("@import"), std::string::npos);
    std::size_t charts = 0;
    for (std::size_t at = html.find("<svg"); at != std::string::npos; at = html.find("<svg", at + 1)) ++charts;
    EXPECT_EQ(charts, 4u);
    EXPECT_NE(html.find("Quest &lt;1&gt; &amp; co"), std::string::npos);
    EXPECT_EQ(html.find("Quest <1>"), std::string::npos);
    EXPECT_NE(html.find("talon run scenarios/q1-1.json"), std::string::npos) << "a failure shows how to replay it";
    EXPECT_NE(html.find("cannot complete: died on 1 of 1 seeds"), std::string::npos);
    EXPECT_NE(html.find("left unmet: kills 1 of 3"), std::string::npos) << "a failure says what it left undone";
    EXPECT_NE(html.find("class=\"seed\""), std::string::npos) << "each seed is a point on the charts";
    EXPECT_NE(html.find("coins earned: median"), std::string::npos) << "each column names its statistic";
}

// The labels of a chart's value axis, bottom to top.
std::string axisOf(const std::string& html, const std::string& title) {
    // The chart is found by its accessible title and ends at the next closing tag. If the title is
    // absent, every search from there yields `npos`, the loop does not run and the result is
    // empty.
    const std::size_t chart = html.find("aria-label=\"" + title + "\"");
    const std::size_t end = html.find("</svg>", chart);
    const std::string marker = "text-anchor=\"end\">";
    std::string labels;
    // `npos` is the largest value of its type, so `at < end` also ends the loop when no marker is
    // left in the page.
    for (std::size_t at = html.find(marker, chart); at < end; at = html.find(marker, at + 1)) {
        const std::size_t from = at + marker.size();
        const std::string label = html.substr(from, html.find('<', from) - from);
        // The caption of the quest axis is anchored the same way as the value labels, so it has to
        // be dropped by its text.
        if (label == "quest" || label.find("quest (") == 0) continue;
        labels += (labels.empty() ? "" : " ") + label;
    }
    return labels;
}

TEST(BalanceReportTest, ChartAxesReadInRoundNumbers) {
    // The axis ends on the first multiple of its step that covers the longest time: 230 goes up to
    // 250 in steps of 50, while 1000 is already a multiple of 200 and gets no extra step. A
    // fractional step gives every label a decimal, the zero included.
    const struct {
        double longest;
        const char* axis;
    } cases[] = {{230, "0 50 100 150 200 250"}, {17, "0 5 10 15 20"}, {1.3, "0.0 0.5 1.0 1.5"}, {1000, "0 200 400 600 800 1000"}};
    for (const auto& c : cases) {
        const std::string html = BalanceReport({run(0, 1, "completed", c.longest, 100)}).toHtml();
        EXPECT_EQ(axisOf(html, "Game seconds to complete"), c.axis) << c.longest;
    }
}

TEST(BalanceReportTest, ASkinIsAffordableWhenTheWalletWithWhatSkinsCostBeforeCoversItAndItShowsWhereItWasBought) {
    Campaign c;
    // Entry i is the wallet, coins then charges, at the start of quest i. The purchases fit it:
    // 1600 less 1500 leaves the 100 found at quest 2, and 3100 less 3000 the 100 at the end.
    c.wallets = {{0, 2}, {1600, 2}, {100, 2}, {3100, 2}, {100, 2}};
    c.purchases = {{1, "skin GoldenEagle", 1500, 100, 2}, {3, "skin StormEagle", 3000, 100, 2}};
    // The skin that costs 0 is left out of the list, so index 0 below is the one for 1500.
    const nlohmann::json skins = BalanceReport({}, {c}, {0, 1500, 3000}).toJson()["campaign"]["skins"];
    ASSERT_EQ(skins.size(), 2u);
    EXPECT_EQ(skins[0]["affordableAtQuest"][0]["quest"], 1);
    EXPECT_EQ(skins[0]["boughtAtQuest"][0]["quest"], 1);
    // 4500 to own both: at quest 3 the wallet holds 3100 and the first skin cost 1500.
    EXPECT_EQ(skins[1]["coinsToOwn"], 4500);
    EXPECT_EQ(skins[1]["affordableAtQuest"][0]["quest"], 3);
    EXPECT_EQ(skins[1]["boughtAtQuest"][0]["quest"], 3);

    // A campaign written before purchases went through the game still reads.
    const Campaign old = Campaign::fromJson(nlohmann::json::parse(R"({"seed": 2, "completed": true, "runs": [],
        "purchases": [{"beforeQuest": 6, "item": "2 special attacks", "price": 300}], "wallets": [{"coins": 0, "charges": 2}]})"));
    ASSERT_EQ(old.purchases.size(), 1u);
    // The older key `beforeQuest` fills the same field, and the entry is accepted without the
    // coins and charges left after the purchase.
    EXPECT_EQ(old.purchases[0].quest, 6);
}

// A suite name of its own is needed, since GoogleTest does not allow `TEST` and `TEST_F` to share
// one.
class BalanceReportFolderTest : public BotCommandTest {};

TEST_F(BalanceReportFolderTest, AFolderOfResultsIsMergedAndABadResultIsNamed) {
    fs::create_directories(dir / "runs");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // folder is read.
    std::ofstream(dir / "runs/a.json") << run(4, 1, "completed", 12, 300).toJson().dump();
    // Files in `runs` that are not results must be passed over; if this one were parsed, the merge
    // would fail.
    std::ofstream(dir / "runs/notes.txt") << "not a result";
    BalanceReport::fromFolder(dir).write(dir);
    EXPECT_EQ(readJson("report.json")["quests"][0]["quest"], 4);
    EXPECT_NE(text("report.html").find("<svg"), std::string::npos);

    // Valid JSON with a seed of the wrong type, so it is the check of the fields that has to
    // refuse it, not the parser.
    std::ofstream(dir / "runs/b.json") << R"({"quest": 4, "seed": "one"})";
    // Caught by hand because the message matters too: it must name the offending file among those
    // in the folder.
    try {
        BalanceReport::fromFolder(dir);
        FAIL() << "a broken result was read";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("runs/b.json: expected a run result"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace talon::bot_tests
