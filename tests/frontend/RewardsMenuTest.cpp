// The shipped menu's daily reward panel and timed reward button, clicked as a player would while
// the scenario moves the wall clock: what each claim credits, the next day, a missed day, and a
// clock set back.
#include "tests/support/TalonRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace talon::frontend_tests {
namespace {

using nlohmann::json;
using testing_support::TalonRun;

// Object paths from the root of the menu scene; a suffix such as "#Text.text" or ":active" picks
// what is read from the object.
constexpr const char* kPanel = "Canvas/Menu/DailyRewardPnl";
constexpr const char* kTimed = "Canvas/Menu/MainPanel/TimedRewardBtn";

// One run covers both rewards, because the claims share the coin balance and the wall clock. The
// clicks and the inspections are recorded separately, in the order of the steps, and are checked
// by position after the run. A step added in the middle therefore shifts the expected lists below.
TEST(RewardsMenuTest, ClaimsCreditCoinsAndChargesByDayAndTurnAndAClockSetBackGrantsNothing) {
    const std::string panel = kPanel, timed = kTimed;
    // "at" is in seconds of the run, while "advance_clock" moves only the wall clock, in seconds,
    // so days pass between two clicks 0.2 s apart. The dates go from 2 March to 3 and 4 March,
    // back to 2 March, then on to 6 March.
    const json scenario = {
        {"start", "MainMenu"},
        {"fps", 50},
        {"until", 5},
        {"prefs", {{"Policy", {{"int", 2}}}}},
        {"settings", {{"wall_clock", {{"start", "2026-03-02T09:00:00"}}}}},
        {"steps",
         {{{"at", 0.4}, {"inspect", {timed + "/Reward#Text.text", timed + "/Countdown#Text.text"}}},
          {{"at", 0.5}, {"click", timed}},
          {{"at", 0.6}, {"inspect", {timed + "/Reward#Text.text", timed + "/Countdown#Text.text", "coins"}}},
          {{"at", 0.7}, {"click", timed}},
          {{"at", 0.8}, {"click", "Canvas/Menu/MainPanel/DailyBtn"}},
          {{"at", 0.9},
           {"inspect",
            {panel + ":active", panel + "/Day1/Reward#Text.text", panel + "/Day6/Reward#Text.text", panel + "/Status#Text.text"}}},
          {{"at", 1.0}, {"click", panel + "/ClaimBtn"}},
          {{"at", 1.1},
           {"inspect", {panel + "/Status#Text.text", panel + "/Day1/Claimed:active", panel + "/Day2/Claimed:active", "coins"}}},
          {{"at", 1.2}, {"advance_clock", 86400}},
          {{"at", 1.3}, {"click", panel + "/ClaimBtn"}},
          {{"at", 1.4}, {"advance_clock", 86400}},
          {{"at", 1.5}, {"click", panel + "/ClaimBtn"}},
          {{"at", 1.6}, {"inspect", {"coins", "pref:int:Attack"}}},
          {{"at", 1.7}, {"advance_clock", 1800}},
          {{"at", 1.8}, {"click", timed}},
          {{"at", 1.9}, {"inspect", {"coins", "pref:int:Attack"}}},
          {{"at", 2.0}, {"advance_clock", -2 * 86400}},
          {{"at", 2.1}, {"click", panel + "/ClaimBtn"}},
          {{"at", 2.2}, {"click", timed}},
          {{"at", 2.3}, {"advance_clock", 4 * 86400}},
          {{"at", 2.4}, {"click", panel + "/ClaimBtn"}},
          {{"at", 2.5}, {"inspect", {"coins", "pref:int:Attack", "pref:int:rewards.daily.streak", panel + "/Day2/Claimed:active"}}},
          {{"at", 2.6}, {"click", panel + "/CloseBtn"}},
          {{"at", 2.7}, {"inspect", {panel + ":active"}}}}}};
    TalonRun talon;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the run reads it.
    std::ofstream(talon.folder() / "rewards.json") << scenario.dump();
    ASSERT_EQ(talon.run(talon.folder() / "rewards.json", TalonRun::source() / "content"), 0) << talon.stderrText();

    std::vector<bool> accepted;
    // A refused click still leaves a record, with "accepted" false, so each of the eleven click
    // steps has its place in the list.
    for (const auto& c : talon.records("click")) accepted.push_back(c["accepted"].get<bool>());
    EXPECT_EQ(accepted, (std::vector<bool>{true, false, true, true, true, true, true, false, false, true, true}))
        << "timed, timed again at once, panel, day 1, day 2, day 3, timed after 30 min, both while set back, after a missed day, close";

    const auto seen = talon.inspections();
    // The eight inspect steps give one entry each; the test stops here on another count, since the
    // indexes below would then be out of range or mean other steps.
    ASSERT_EQ(seen.size(), 8u);
    EXPECT_EQ(seen[0], (json{{timed + "/Reward#Text.text", "100 Coins"}, {timed + "/Countdown#Text.text", "Ready!"}}));
    // The claim at 0.5 s pays the 100 coins that were on show; the button then shows the next
    // reward and a full wait of 30 minutes, which is why the click at 0.7 s is refused.
    EXPECT_EQ(seen[1], (json{{timed + "/Reward#Text.text", "1 Attack"}, {timed + "/Countdown#Text.text", "30:00"}, {"coins", 100}}))
        << "timed reward 0 pays coins";
    EXPECT_EQ(seen[2],
              (json{{panel + ":active", true},
                    {panel + "/Day1/Reward#Text.text", "100 Coins"},
                    {panel + "/Day6/Reward#Text.text", "2 Attacks"},
                    {panel + "/Status#Text.text", "Your reward is ready"}}));
    // The daily wait runs to midnight and not for 24 hours from the claim: from 09:00:01 to
    // 24:00:00 is 14:59:59. The coins are 100 from the timed reward and 100 from day 1.
    EXPECT_EQ(seen[3],
              (json{{panel + "/Status#Text.text", "Next reward in 14:59:59"},
                    {panel + "/Day1/Claimed:active", true},
                    {panel + "/Day2/Claimed:active", false},
                    {"coins", 200}}));
    EXPECT_EQ(seen[4], (json{{"coins", 350}, {"pref:int:Attack", 1}})) << "day 2: 150 coins; day 3: \"1 Attack\" goes to the charges";
    EXPECT_EQ(seen[5], (json{{"coins", 350}, {"pref:int:Attack", 2}})) << "timed reward 1 adds a charge";
    // The last daily claim was made on 4 March and this one on 6 March, so 5 March was missed and
    // the streak starts again at 1. Day 1 pays 100 coins, 350 + 100 = 450, and the two claims
    // tried while the clock was back on 2 March have added nothing.
    EXPECT_EQ(seen[6],
              (json{{"coins", 450}, {"pref:int:Attack", 2}, {"pref:int:rewards.daily.streak", 1}, {panel + "/Day2/Claimed:active", false}}))
        << "after a missed day the first reward again";
    EXPECT_EQ(seen[7], (json{{panel + ":active", false}}));
}

}  // namespace
}  // namespace talon::frontend_tests
