// The shipped rewarded-video buttons, clicked as a player would from the start-up scene on: the
// shop's free coins, the revive, the seller and the double reward. Each click asks the mediation
// controller for one video, and the video pays once.
#include "tests/support/TalonRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace talon::test {
namespace {

using nlohmann::json;
using testing_support::TalonRun;

TEST(VideoButtonsTest, EachShippedVideoButtonAsksForOneVideoAndIsPaidOnce) {
    TalonRun talon;
    // Every click comes at least 4 s after the video before it (3 s on screen), so the first
    // network of the rewarded list has its next video loaded: one request is one "show".
    const json scenario = json::parse(R"({"start": 0, "fps": 50, "seed": 3, "until": 36, "coins": 100,
        "prefs": {"Policy": {"int": 2}, "Tutorial": {"int": 1}},
        "steps": [
          {"at": 6.6, "click": "Canvas/Menu/MainPanel/PlayBtn"},
          {"at": 7.0, "click": "Canvas/Menu/ChoosePlayerPnl/Player1Btn"},
          {"at": 7.4, "click": "Canvas/Menu/chooseGame/SelectGameBtn"},
          {"at": 7.8, "click": "Canvas/InApp/GetCoinsBtn"},
          {"at": 8.2, "click": "Canvas/InApp/WatchVideoPanel/WatchBtn"},
          {"at": 12.3, "click": "Canvas/InApp/Skin0Btn"},
          {"at": 12.5, "click": "Canvas/InApp/PlayBtn"},
          {"at": 16.0, "click": "Canvas/InstructionPanel/StartBtn"},
          {"at": 16.5, "call": "@QuestManager#QuestManager.OpenRevive"},
          {"at": 17.0, "click": "Canvas/RevivePnl/VideoBtn"},
          {"at": 22.0, "call": "Bird#GamePlay.OpenToBuy"},
          {"at": 22.5, "click": "Canvas/SellerPanel/VideoBtn"},
          {"at": 28.0, "call": "@QuestManager#QuestManager.QuestCompleted"},
          {"at": 28.5, "click": "Canvas/SuccessPanel/DoubleBtn"},
          {"at": 35.0, "inspect": ["Bird#GamePlay.choice", "scene"]}]})");
    std::ofstream(talon.folder() / "videos.json") << scenario.dump();
    // From the source folder, where the shipped settings find the ad configuration.
    ASSERT_EQ(talon.command({"run", (talon.folder() / "videos.json").string(), "--content", "content"}, TalonRun::source()), 0)
        << talon.stderrText();

    const std::vector<std::string> buttons{"Canvas/InApp/WatchVideoPanel/WatchBtn", "Canvas/RevivePnl/VideoBtn",
                                           "Canvas/SellerPanel/VideoBtn", "Canvas/SuccessPanel/DoubleBtn"};
    for (const auto& record : talon.records("click")) EXPECT_EQ(record["accepted"], true) << record["path"];
    std::vector<double> clicked;
    for (const auto& record : talon.records("click"))
        if (std::find(buttons.begin(), buttons.end(), record["path"]) != buttons.end()) clicked.push_back(record["t"].get<double>());
    ASSERT_EQ(clicked.size(), buttons.size());
    std::vector<int> requests(buttons.size(), 0);
    for (const auto& ad : talon.records("ad")) {
        if (ad["kind"] != "rewarded" || ad["action"] != "show") continue;
        const double t = ad["t"].get<double>();
        for (std::size_t i = 0; i < clicked.size(); ++i)
            if (t >= clicked[i] - 1e-9 && t < clicked[i] + 4) ++requests[i];
    }
    EXPECT_EQ(requests, std::vector<int>(buttons.size(), 1)) << "shop, revive, seller, double reward";

    int freeCoins = 0;
    for (const auto& c : talon.records("coins")) freeCoins += c["change"] == 250 && c["t"].get<double>() < 12.5;
    EXPECT_EQ(freeCoins, 1) << "the shop's video pays 250 once";
    int revived = 0, sold = 0, doubled = 0;
    for (const auto& line : talon.records("log")) {
        revived += line["text"] == "revive with video";
        sold += line["text"] == "sold with video";
        doubled += line["text"] == "double reward";
    }
    EXPECT_EQ(revived, 1);
    EXPECT_EQ(sold, 1);
    EXPECT_EQ(doubled, 1);
    EXPECT_EQ(talon.inspections().at(0), (json{{"Bird#GamePlay.choice", 3}, {"scene", "GamePlay"}}));
}

}  // namespace
}  // namespace talon::test
