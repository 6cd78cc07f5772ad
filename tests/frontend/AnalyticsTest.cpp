/*
 * Runs the analytics component in the "Empty" scene and compares what it sends with what reaches
 * the trace in memory and the files of the data folder. At its start the component looks at a
 * dependency status, which the tests choose through the settings, and then either sends game_start
 * or writes an error line. The trace outlives a runtime and also holds the records of the start,
 * so tests clear it before they count what comes later. The last test needs no runtime and drives
 * the dependency check from a second thread.
 */
#include "FrontendFixture.h"

#include "frontend/FbAnalytics.h"
#include "platform/sandbox/analytics/SandboxCrashReporter.h"
#include "platform/services/analytics/AnalyticsClient.h"
#include "platform/services/analytics/DependencyCheck.h"

#include <thread>

namespace talon::frontend_tests {
namespace {

class AnalyticsTest : public FrontendTest {
protected:
    FbAnalytics& logger(const nlohmann::json& settings = nlohmann::json::object()) {
        start("Empty", settings);
        FbAnalytics& a = engine().createObject("Analytics").addComponent<FbAnalytics>();
        // Two frames are enough for the check and what follows it, so game_start has already been
        // sent when the caller gets the component.
        frames(2);
        return a;
    }
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (auto& r : records("analytics")) out.push_back(r["event"]);
        return out;
    }
};

TEST_F(AnalyticsTest, AvailableDependenciesSendOneGameStartAfterTheSuccessLine) {
    FbAnalytics& a = logger();
    EXPECT_EQ(FbAnalytics::f_base.get(), &a);
    EXPECT_EQ(a.dependencyStatus(), DependencyStatus::Available);
    frames(30);
    EXPECT_EQ(events(), std::vector<std::string>{"game_start"});
    // The size of the trace stands for "not found". If the log line were missing, line would stay
    // at the size and the comparison below would fail; a missing event is already ruled out by the
    // check of events() above.
    std::size_t line = trace.size(), event = trace.size();
    for (std::size_t i = 0; i < trace.size(); ++i) {
        if (trace[i]["type"] == "log" && trace[i]["text"] == "All Firebase dependencies: Available") line = i;
        if (trace[i]["type"] == "analytics") event = i;
    }
    EXPECT_LT(line, event);
    auto file = dataLines("analytics.jsonl");
    ASSERT_EQ(file.size(), 1u);
    EXPECT_EQ(file[0], (nlohmann::json{{"event", "game_start"}, {"params", nlohmann::json::object()}}));
}

TEST_F(AnalyticsTest, AnotherStatusOnlyWritesTheErrorLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"unavailable_missing", "UnavailableMissing"},
        {"unavailable_update_required", "UnavailableUpdateRequired"},
        {"unavailable_other", "UnavailableOther"},
    };
    for (auto [setting, name] : cases) {
        // start boots only when no runtime runs, so without the reset the later cases would keep
        // the first case's settings. The trace belongs to the fixture and has to be emptied
        // separately, or the count of one log line would include earlier cases.
        runtime.reset();
        trace.clear();
        logger({{"analytics", {{"dependency_status", setting}}}});
        EXPECT_TRUE(events().empty()) << setting;
        auto lines = records("log");
        ASSERT_EQ(lines.size(), 1u) << setting;
        EXPECT_EQ(lines[0]["level"], "error");
        EXPECT_EQ(lines[0]["text"], std::string("Could not resolve all Firebase dependencies: ") + name);
    }
}

TEST_F(AnalyticsTest, AnUnknownStatusSettingIsNamedInTheError) {
    logger({{"analytics", {{"dependency_status", "fine"}}}});
    auto lines = logLines();
    // The bad value gives two lines in this order: first the settings error with the path of the
    // value, then the component's own error, since the status falls back to UnavailableOther.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("settings: /analytics/dependency_status: expected one of \"available\""), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "Could not resolve all Firebase dependencies: UnavailableOther");
}

TEST_F(AnalyticsTest, EventsCarryTheirParametersWithTheirTypes) {
    FbAnalytics& a = logger();
    // Takes the game_start of the start out of the trace, but not out of analytics.jsonl.
    trace.clear();
    a.LogLevelSuccess("Level3", 1250);
    a.LogLevelFail("Level4", 80);
    a.notification(5);
    a.LogNotificationClick(2);
    a.LogSceneStart("GamePlay");
    a.LogAdRewardPrompt("unit-7");
    a.LogRewardedAdImpression("revive");
    a.LoginterstAdImpression("pause");
    a.LogLevelWrongAnswer("Level1");
    a.LogGameComplete(9);
    a.LogGameStart();
    a.SetScreenName(FbAnalytics::SCREEN_GAME);
    using nlohmann::json;
    // Names are compared to the letter, mixed case included, as reports are grouped by them. The
    // second arguments of the level calls, 1250 and 80, are not among the parameters.
    const std::vector<json> expected = {
        {{"event", "level_success"}, {"params", {{"level_name", "Level3"}}}},
        {{"event", "level_fail"}, {"params", {{"level_name", "Level4"}}}},
        {{"event", "daily_notification"}, {"params", {{"day_reward", 5}}}},
        {{"event", "notification_click"}, {"params", {{"day_reward", 2}}}},
        {{"event", "Scene_start"}, {"params", {{"level_name", "GamePlay"}}}},
        {{"event", "ad_reward_prompt"}, {"params", {{"ad_unit_id", "unit-7"}}}},
        {{"event", "RewardedAd_impression"}, {"params", {{"Placeholder_name", "revive"}}}},
        {{"event", "InterstitialAd"}, {"params", {{"Placeholder_name", "pause"}}}},
        {{"event", "level_wrong_answer"}, {"params", {{"level_name", "Level1"}}}},
        {{"event", "game_complete"}, {"params", {{"number_of_correct_answers", 9}}}},
        {{"event", "game_start"}, {"params", json::object()}},
        {{"event", "screen_view"}, {"params", {{"screen_name", "game"}}}},
    };
    auto sent = records("analytics");
    ASSERT_EQ(sent.size(), expected.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        // The trace adds a type to each record, which is no part of the event itself.
        sent[i].erase("type");
        EXPECT_EQ(sent[i], expected[i]);
    }
    // The comparison above cannot tell 5 from 5.0, because nlohmann::json compares numbers by
    // value; the kind of number needs a check of its own.
    EXPECT_TRUE(sent[2]["params"]["day_reward"].is_number_integer()) << "the day is an int, not a text";
    // The file still has the game_start from before the clearing, so it holds 12 + 1 = 13 lines.
    EXPECT_EQ(dataLines("analytics.jsonl").size(), expected.size() + 1);
}

TEST_F(AnalyticsTest, AnUncaughtExceptionIsLoggedReportedAndTheGameGoesOn) {
    FbAnalytics& a = logger();
    // The exception leaves ThrowUncaughtException and stops at guarded, so the test can go on with
    // the caught one. The two reports below follow the order of these calls and differ in their
    // fatal flag.
    engine().guarded("ThrowUncaughtException", [&] { a.ThrowUncaughtException(); });
    a.LogCaughtException();
    frames(5);
    auto lines = logLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Causing a platform crash."), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Catching an logging an exception."), lines.end());
    auto reports = dataLines(SandboxCrashReporter::fileName);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], (nlohmann::json{{"fatal", true}, {"message", "Uncaught exception created from UI."}}));
    EXPECT_EQ(reports[1], (nlohmann::json{{"fatal", false}, {"message", "This exception should be caught"}}));
    EXPECT_EQ(FbAnalytics::f_base.get(), &a);
}

TEST_F(AnalyticsTest, NextLoadsBuildPositionOne) {
    FbAnalytics& a = logger();
    a.next();
    frames(1);
    EXPECT_EQ(sceneName(), "MainMenu");
    EXPECT_EQ(FbAnalytics::f_base.get(), nullptr) << "the published logger is gone with its scene";
}

TEST(DependencyCheckTest, ContinuationsRunOnTheThreadThatCompletesTheCheck) {
    DependencyCheck check;
    std::thread::id ranOn;
    std::optional<DependencyStatus> got;
    check.continueWith([&](DependencyStatus s) {
        ranOn = std::this_thread::get_id();
        got = s;
    });
    EXPECT_FALSE(check.isDone());
    std::thread completer([&] { check.complete(DependencyStatus::UnavailableUpdating); });
    // The id has to be read before the join: a joined thread no longer has one, and get_id would
    // return the id that stands for no thread.
    const std::thread::id completerId = completer.get_id();
    // The join also makes what the continuation wrote to ranOn and got visible here, so they need
    // no lock.
    completer.join();
    EXPECT_EQ(ranOn, completerId);
    EXPECT_EQ(got, DependencyStatus::UnavailableUpdating);

    check.complete(DependencyStatus::Available);
    EXPECT_EQ(check.status(), DependencyStatus::UnavailableUpdating) << "the first outcome holds";
    std::thread::id lateOn;
    check.continueWith([&](DependencyStatus) { lateOn = std::this_thread::get_id(); });
    EXPECT_EQ(lateOn, std::this_thread::get_id()) << "a late continuation runs at once, on the caller's thread";
}

}  // namespace
}  // namespace talon::frontend_tests
