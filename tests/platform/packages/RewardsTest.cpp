// The daily and timed rewards on the runtime's wall clock: one daily claim per local calendar day
// with a streak that a missed day restarts, one timed claim per interval, labels and controls,
// a clock set back, claims without the game's hooks, and the clock's own settings.
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/packages/DailyReward.h"
#include "platform/packages/RewardHooks.h"
#include "platform/packages/TimedReward.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/WallClock.h"
#include "platform/storage/Prefs.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace talon::test {
namespace {

/// A game's hooks that credit nothing and remember each claim as "daily 0: 100 Coins".
class RecordingHooks : public Behaviour, public RewardHooks {
public:
    std::vector<std::string> claims;
    // `index` is the place in the reward list, not the streak: with three rewards a streak of 4
    // arrives as index 0.
    void dailyRewardClaimed(const RewardItem& reward, int index) override {
        claims.push_back("daily " + std::to_string(index) + ": " + reward.text());
    }
    void timedRewardClaimed(const RewardItem& reward, int index) override {
        claims.push_back("timed " + std::to_string(index) + ": " + reward.text());
    }
};

// Nothing is booted at set-up, so a test first calls `boot` or `bootWithClock` with the clock it
// needs. `runtime` and `panel` are used by the helpers below, so those may be called only after
// `boot`.
class RewardsTest : public testing_support::RuntimeTest {
protected:
    static constexpr double kDay = 86400;

    RewardsTest() : RuntimeTest({.content = "tests/fixtures/rewards/content", .bootAtSetUp = false}) {}

    /// The menu scene with the wall clock at `start` (local time, `offsetMinutes` east of UTC),
    /// and a root object carrying the recording hooks.
    void boot(const std::string& start = "2026-03-02T09:00:00", int offsetMinutes = 0, bool withHooks = true) {
        bootWithClock({{"start", start}, {"utc_offset_minutes", offsetMinutes}});
        runtime->start("Menu");
        SceneObject& root = engine().createObject("Menu");
        // Placed on the panel's parent, so the rewards added to the panel find their hooks further
        // up. Without them `hooks` stays null.
        if (withHooks) hooks = &root.addComponent<RecordingHooks>();
        panel = &engine().createObject("Panel");
        panel->setParent(&root);
    }
    /// A runtime over the rewards fixture with these "wall_clock" settings.
    void bootWithClock(const nlohmann::json& clock) { RuntimeTest::boot({{"wall_clock", clock}}); }
    DailyReward& daily(std::vector<RewardItem> rewards = {{100, "Coins"}, {1, "Attack"}, {250, "Coins"}}) {
        auto& d = panel->addComponent<DailyReward>();
        d.rewards = std::move(rewards);
        // The frame runs after the rewards are set, so the component first updates with its full
        // list.
        frame();
        return d;
    }
    TimedReward& timed(std::vector<RewardItem> rewards = {{100, "Coins"}, {1, "Attack"}}, int minutes = 60) {
        auto& t = panel->addComponent<TimedReward>();
        t.rewards = std::move(rewards);
        t.intervalMinutes = minutes;
        frame();
        return t;
    }
    Text& label(const std::string& name) {
        SceneObject& o = runtime->engine().createObject(name);
        o.setParent(panel);
        return o.addComponent<Text>();
    }
    /// Moves the wall clock as a player setting the device's clock would, then runs a frame.
    void advance(double seconds) {
        runtime->wallClock().advance(seconds);
        frame();
    }
    // Gives an empty list when the test booted without hooks.
    std::vector<std::string> claimed() const { return hooks ? hooks->claims : std::vector<std::string>{}; }

    RecordingHooks* hooks = nullptr;
    SceneObject* panel = nullptr;
};

// Runs one reward through a series of clock changes and compares the grant and the stored streak
// after each. The hooks' record is checked at the end, so a claim that was refused but still
// credited would be found.
TEST_F(RewardsTest, DailyClaimsFollowTheLocalCalendarWithAStreakThatAMissedDayRestarts) {
    boot();
    DailyReward& reward = daily();
    struct Step {
        double advance;  ///< seconds the clock moves before the claim
        bool granted;
        int streak;  ///< stored after the claim
        const char* why;
    };
    // Each advance counts from the step before, so the claims fall on 2, 2, 3, 4, 5, 7, 4, 7 and 8
    // March. Setting the clock back neither grants a reward nor moves the last claim, which stays
    // on 7 March; that is why 8 March continues the streak with 2.
    const Step steps[] = {
        {0, true, 1, "first claim, 09:00 on 2 March"},
        {3600, false, 1, "the same day"},
        {14 * 3600 + 1, true, 2, "00:00:01 on 3 March: a new calendar day, 15 hours later"},
        {kDay, true, 3, "the day after"},
        {kDay, true, 4, "after the last reward the list starts again"},
        {2 * kDay, true, 1, "a day missed: the streak restarts"},
        {-3 * kDay, false, 1, "the clock set back three days"},
        {3 * kDay, false, 1, "back on the last claim's day"},
        {kDay, true, 2, "the day after the last claim continues the streak"},
    };
    for (const Step& s : steps) {
        advance(s.advance);
        EXPECT_EQ(reward.claim(), s.granted) << s.why;
        EXPECT_EQ(reward.streak(), s.streak) << s.why;
    }
    // Six of the nine steps are granted, with streaks 1, 2, 3, 4, 1 and 2. The index is the streak
    // less one, wrapped at three rewards, which gives 0, 1, 2, 0, 0 and 1.
    EXPECT_EQ(claimed(),
              (std::vector<std::string>{"daily 0: 100 Coins", "daily 1: 1 Attack", "daily 2: 250 Coins", "daily 0: 100 Coins",
                                        "daily 0: 100 Coins", "daily 1: 1 Attack"}));
    EXPECT_EQ(Prefs::getInt(DailyReward::streakKey), 2);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(RewardsTest, TheDailyCalendarIsTheLocalOneNotUtc) {
    // 23:30 at UTC+2 is 21:30 UTC: half an hour later it is the next local day, not the next UTC day.
    boot("2026-03-02T23:30:00", 120);
    DailyReward& reward = daily();
    ASSERT_TRUE(reward.claim());
    // Brings the local time to 23:59:59, one second before the new day.
    advance(1799);
    EXPECT_FALSE(reward.claimable());
    EXPECT_EQ(reward.secondsToNext(), 1);
    advance(1);
    EXPECT_TRUE(reward.claim());
    EXPECT_EQ(reward.streak(), 2);
}

TEST_F(RewardsTest, TheDailyPanelShowsItsRewardsWhatIsClaimedAndTheWaitForTheNext) {
    boot();
    std::vector<Ref<Text>> days;
    std::vector<Ref<SceneObject>> marks;
    for (int i = 0; i < 3; ++i) {
        days.emplace_back(&label("Day" + std::to_string(i)));
        marks.emplace_back(&runtime->engine().createObject("Mark" + std::to_string(i)));
    }
    Text& status = label("Status");
    SceneObject& buttonObject = runtime->engine().createObject("Claim");
    Button& button = buttonObject.addComponent<Button>();
    // Set up by hand instead of through `daily()`, so that the labels, marks and button are
    // attached before the component's first frame.
    auto& reward = panel->addComponent<DailyReward>();
    reward.rewards = {{100, "Coins"}, {1, "Attack"}, {250, "Coins"}};
    reward.dayLabels = days;
    reward.claimedMarks = marks;
    reward.claimButton = &button;
    reward.statusLabel = &status;
    frame();
    auto shownMarks = [&] {
        int n = 0;
        for (auto& m : marks) n += m->activeSelf();
        return n;
    };

    EXPECT_EQ(days[0]->text, "100 Coins");
    EXPECT_EQ(days[1]->text, "1 Attack");
    EXPECT_EQ(status.text, "Your reward is ready");
    EXPECT_TRUE(button.interactable);
    EXPECT_EQ(shownMarks(), 0);

    ASSERT_TRUE(reward.claim());
    // No frame has run since the claim, so `claim` itself has to refresh the button, the text and
    // the marks.
    EXPECT_FALSE(button.interactable);
    EXPECT_EQ(status.text, "Next reward in 15:00:00") << "until local midnight";
    EXPECT_EQ(shownMarks(), 1);
    // Leaves 61 s until midnight, which reads as 01:01; the hours are dropped once less than an
    // hour remains.
    advance(15 * 3600 - 61);
    EXPECT_EQ(status.text, "Next reward in 01:01");

    advance(61);
    EXPECT_TRUE(button.interactable);
    EXPECT_EQ(shownMarks(), 1) << "yesterday's claim still counts in the round";
    ASSERT_TRUE(reward.claim());
    advance(kDay);
    ASSERT_TRUE(reward.claim());
    EXPECT_EQ(shownMarks(), 3) << "the round complete";
    // The three claims were made on 2, 3 and 4 March. On 5 March the next claim would open a new
    // round, so no mark is shown; on 6 March a day has been missed, and the round is empty for
    // that reason.
    advance(kDay);
    EXPECT_EQ(shownMarks(), 0) << "a new round is open";
    advance(kDay);
    EXPECT_EQ(shownMarks(), 0) << "a missed day starts the round again";
}

TEST_F(RewardsTest, TimedRewardsComeInTurnOncePerInterval) {
    boot();
    Text& countdown = label("Countdown");
    Text& next = label("Next");
    TimedReward& reward = timed();
    reward.countdownLabel = &countdown;
    reward.rewardLabel = &next;
    // The labels were attached after the frame inside `timed()`, so another one is needed to fill
    // them.
    frame();
    EXPECT_EQ(countdown.text, "Ready!") << "the first one is open at once";
    EXPECT_EQ(next.text, "100 Coins");

    ASSERT_TRUE(reward.claim());
    // The whole interval of 60 minutes remains, and the hour is written without a leading zero.
    // The label below already names the reward that comes next.
    EXPECT_EQ(countdown.text, "1:00:00");
    EXPECT_EQ(next.text, "1 Attack");
    // One second short of the hour, so the claim must still be refused; the next second opens it.
    advance(3599);
    EXPECT_EQ(countdown.text, "00:01");
    EXPECT_FALSE(reward.claim());
    advance(1);
    EXPECT_EQ(countdown.text, "Ready!");
    ASSERT_TRUE(reward.claim());
    // The third claim wraps around the list of two and gives the first reward again.
    advance(3600);
    ASSERT_TRUE(reward.claim());
    EXPECT_EQ(claimed(), (std::vector<std::string>{"timed 0: 100 Coins", "timed 1: 1 Attack", "timed 0: 100 Coins"}));
}

TEST_F(RewardsTest, AClockSetBackGrantsNoTimedRewardUntilTheIntervalHasPassedFromTheLastClaim) {
    boot();
    TimedReward& reward = timed({{100, "Coins"}}, 30);
    ASSERT_TRUE(reward.claim());
    advance(-2 * kDay);
    EXPECT_FALSE(reward.claim());
    // The wait is measured to the last claim plus the interval: 2 * 86400 s back to the claim and
    // 30 * 60 s more, 174600 s in all. Setting the clock back therefore lengthens the wait and
    // never shortens it.
    EXPECT_EQ(reward.secondsToNext(), 2 * kDay + 1800);
    // Brings the clock to 1799 s after the claim, one second before the interval is over.
    advance(2 * kDay + 1799);
    EXPECT_FALSE(reward.claimable());
    advance(1);
    EXPECT_TRUE(reward.claim());
    EXPECT_EQ(claimed().size(), 2u);
}

// A refused claim must be reported and must leave the stored state alone, or the player would lose
// a reward that was never credited. First the hooks are missing, then the reward list is empty.
TEST_F(RewardsTest, ClaimsWithoutTheGamesHooksOrWithoutRewardsAreRefusedAndStoreNothing) {
    boot("2026-03-02T09:00:00", 0, false);
    DailyReward& day = daily();
    TimedReward& timer = timed();
    EXPECT_FALSE(day.claim());
    EXPECT_FALSE(timer.claim());
    // One message from each of the two claims.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("no reward hooks"), std::string::npos) << errors[0];
    EXPECT_FALSE(Prefs::hasKey(DailyReward::dayKey));
    EXPECT_FALSE(Prefs::hasKey(TimedReward::claimedAtKey));
    EXPECT_TRUE(day.claimable()) << "the claim is still there for later";

    errors.clear();
    // With hooks now in place, the empty list is the only reason left for a refusal.
    panel->addComponent<RecordingHooks>();
    day.rewards.clear();
    EXPECT_FALSE(day.claim());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("expected at least one reward"), std::string::npos) << errors[0];
    EXPECT_FALSE(Prefs::hasKey(DailyReward::streakKey));
}

TEST_F(RewardsTest, ADamagedTimedEntryLeavesTheRewardOpenAndSaysSo) {
    boot();
    // Written before the component exists, so that it meets the damaged text when it starts in
    // `timed()`.
    Prefs::setString(TimedReward::claimedAtKey, "soon");
    TimedReward& reward = timed();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("rewards.timed.claimedAt"), std::string::npos) << errors[0];
    EXPECT_TRUE(reward.claim());
    // The claim replaces the damaged text with its own time in UTC seconds. No frame runs in
    // between, so the clock still reads the same second.
    EXPECT_EQ(Prefs::getString(TimedReward::claimedAtKey), std::to_string(WallClock::current().now().utcSeconds));
}

TEST_F(RewardsTest, TheWallClockStartsAtItsSettingAndRunsWithTheFrames) {
    boot("2026-03-02T09:00:00", -300);
    const WallTime start = WallClock::current().now();
    // 1772442000 is 09:00 UTC on that date, and a place five hours west reaches 09:00 five hours
    // later.
    EXPECT_EQ(start.utcSeconds, 1772442000 + 5 * 3600) << "09:00 at UTC-5 is 14:00 UTC";
    // Counts days since 1970 in local time: taking the five hours off again leaves 20514 full days
    // and 9 hours.
    EXPECT_EQ(start.localDay(), 20514);
    for (int i = 0; i < 100; ++i) frame();
    // One hundred frames of 0.02 s make two seconds.
    EXPECT_EQ(WallClock::current().now().utcSeconds, start.utcSeconds + 2);
}

using WallClockSettingsTest = RewardsTest;

TEST_F(WallClockSettingsTest, AStartThatIsNoDateAndTimeStopsTheRunNamingTheSetting) {
    // The starts fail for different reasons: a day that February does not have, a space in place
    // of the T, an hour past 23, and plain text. The last entry has a valid start, so the error
    // must name the offset of 15 hours instead.
    const std::pair<nlohmann::json, const char*> bad[] = {
        {{{"start", "2026-02-30T09:00:00"}}, "/wall_clock/start"},
        {{{"start", "2026-03-02 09:00:00"}}, "/wall_clock/start"},
        {{{"start", "2026-03-02T24:00:00"}}, "/wall_clock/start"},
        {{{"start", "tomorrow"}}, "/wall_clock/start"},
        {{{"start", "2026-03-02T09:00:00"}, {"utc_offset_minutes", 900}}, "/wall_clock/utc_offset_minutes"},
    };
    for (const auto& [clock, where] : bad) {
        try {
            bootWithClock(clock);
            // Reports the accepted setting and lets the loop go on, so one bad case does not hide
            // the others.
            ADD_FAILURE() << clock.dump() << " was accepted";
        } catch (const ContentError& e) {
            // The message has to contain the path of the setting, so that whoever edits the
            // content can find the wrong value.
            EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace talon::test
