// `talon monkey`: seeded random input over the whole game from a fresh install or a campaign's
// saves, with the invariants checked after every frame; a broken one stops the run and leaves its
// scenario.
#include "BotCommand.h"

namespace talon::bot_tests {
namespace {

class MonkeyTest : public BotCommandTest {};

TEST_F(MonkeyTest, AShortRunHoldsEveryInvariantOnTheShippedGame) {
    // From the source folder, where the shipped settings find the ad configuration.
    ASSERT_EQ(
        talon("monkey --seed 1 --runs 2 --seconds 60 --frame-limit-ms 2000 --content content --out " + quoted((dir / "found").string()),
              source()),
        0)
        << text("stderr.txt");
    const std::string out = text("stdout.txt");
    EXPECT_NE(out.find("monkey seed 1: 3000 frames"), std::string::npos) << out;
    EXPECT_NE(out.find("monkey seed 2: 3000 frames"), std::string::npos) << out;
    EXPECT_NE(out.find("every invariant held"), std::string::npos) << out;
}

TEST_F(MonkeyTest, ABrokenInvariantStopsTheRunAndWritesTheScenarioThatReplaysIt) {
    // No frame is this fast, so the first one breaks the wall-time limit.
    EXPECT_EQ(talon("monkey --seed 3 --seconds 30 --frame-limit-ms 0.000001 --out found --content " + quoted(content().string())), 1);
    const std::string err = text("stderr.txt");
    EXPECT_NE(err.find("seed 3: frame 0 (t = 0.000000 s): a frame took"), std::string::npos) << err;
    EXPECT_NE(err.find("replay: talon run found/monkey-seed-3.json"), std::string::npos) << err;
    const json scenario = readJson("found/monkey-seed-3.json");
    EXPECT_EQ(scenario["seed"], 3);
    EXPECT_DOUBLE_EQ(scenario["until"].get<double>(), 0.02);
    EXPECT_EQ(talon("run found/monkey-seed-3.json --content " + quoted(content().string()) + " --data data"), 0) << text("stderr.txt");
}

/// A campaign folder whose only campaign left these wallets, one per quest, and these runs.
void writeSaves(const fs::path& folder, const json& wallets, const json& runs = json::array()) {
    fs::create_directories(folder / "campaigns");
    std::ofstream(folder / "campaigns/seed-1.json")
        << json{{"seed", 1}, {"completed", false}, {"runs", runs}, {"purchases", json::array()}, {"wallets", wallets}}.dump();
}

/// A completed campaign run of `quest` that cost the bird `lost` of its `maximum` health.
json hurtRun(int quest, double lost, double maximum) {
    return {{"quest", quest},
            {"seed", 1},
            {"outcome", "completed"},
            {"explanation", ""},
            {"briefing", ""},
            {"seconds", 60},
            {"coinsEarned", 400},
            {"wallet", {{"startCoins", 700}, {"startCharges", 3}, {"endCoins", 1100}, {"endCharges", 3}}},
            {"healthLost", lost},
            {"maxHealth", maximum},
            {"earnings", json::object()},
            {"deaths", 0},
            {"revives", 0},
            {"specialAttacks", 0},
            {"scenario", ""},
            {"unmet", ""}};
}

TEST_F(MonkeyTest, FromACampaignsSavesItStartsAtASavedQuestAndSaysWhatItReached) {
    writeSaves(dir / "saves", json::array({{{"coins", 700}, {"charges", 3}}}));
    ASSERT_EQ(talon("monkey --seed 4 --seconds 90 --frame-limit-ms 2000 --content content --saves " + quoted((dir / "saves").string()) +
                        " --out " + quoted((dir / "found").string()),
                    source()),
              0)
        << text("stderr.txt");
    const std::string out = text("stdout.txt");
    EXPECT_NE(out.find("scenes "), std::string::npos) << out;
    EXPECT_NE(out.find("quests played 0"), std::string::npos) << "the one saved quest is where the level starts: " << out;

    // A save with charges below 0 breaks an invariant in the first frame.
    writeSaves(dir / "bad", json::array({{{"coins", 700}, {"charges", -1}}}));
    EXPECT_EQ(talon("monkey --seed 4 --seconds 5 --content " + quoted(content().string()) + " --saves bad --out found"), 1);
    EXPECT_NE(text("stderr.txt").find("special-attack charges below 0: -1"), std::string::npos) << text("stderr.txt");
    EXPECT_EQ(talon("monkey --saves nowhere --content " + quoted(content().string())), 2);
    EXPECT_NE(text("stderr.txt").find("--saves: nowhere/campaigns: no campaigns"), std::string::npos) << text("stderr.txt");
}

TEST_F(MonkeyTest, FromAHardQuestsSaveCarelessPlayLosesTheFightAndMeetsTheReviveOfferAndTheFailurePanel) {
    // The campaign's bird was hurt in quest 28 (rival birds) only, so the run starts there.
    json wallets = json::array();
    for (int q = 0; q <= 28; ++q) wallets.push_back({{"coins", 700}, {"charges", 3}});
    writeSaves(dir / "saves", wallets, json::array({hurtRun(5, 2, 110), hurtRun(28, 60, 156)}));
    ASSERT_EQ(talon("monkey --seed 77 --seconds 180 --frame-limit-ms 5000 --content content --saves " + quoted((dir / "saves").string()) +
                        " --out " + quoted((dir / "found").string()),
                    source()),
              0)
        << text("stderr.txt");
    const std::string out = text("stdout.txt");
    EXPECT_NE(out.find("quests played 28"), std::string::npos) << out;
    for (const char* panel : {"RevivePnl", "FailurePanel"}) EXPECT_NE(out.find(panel), std::string::npos) << panel << ": " << out;
}

}  // namespace
}  // namespace talon::bot_tests
