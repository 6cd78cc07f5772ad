/*
 * Turns game events into calls on the current analytics client. OnBegin publishes the logger in
 * f_base and starts the dependency check, whose continuation stores the outcome and sends the
 * first event. The other logging methods send at once, with one parameter at most, and do not look
 * at that outcome. Register makes most of them callable by name.
 */
#include "frontend/FbAnalytics.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/RunReset.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/analytics/AnalyticsClient.h"
#include "platform/services/analytics/CrashReporter.h"

#include <cstdint>
#include <stdexcept>

namespace talon {

Ref<FbAnalytics> FbAnalytics::f_base;
// The static reference outlives any single logger, so it is emptied on reset rather than carried
// over.
static RunReset resetAnalytics([] { FbAnalytics::f_base = {}; });

namespace {

// Looked up on each call instead of being cached, so a replaced client receives the very next
// event.
AnalyticsClient& client() { return AnalyticsClient::current(); }

}  // namespace

void FbAnalytics::OnBegin() {
    f_base = this;
    // The continuation may run on another thread and after this logger is gone: it holds only
    // the shared status and reaches the log and the client directly.
    auto status = status_;
    client().checkAndFixDependencies()->continueWith([status](DependencyStatus result) {
        // Stored before anything is logged or sent, so dependencyStatus() already gives the
        // outcome by then. The value is atomic because the game may read it while another thread
        // writes it.
        status->store(result);
        if (result == DependencyStatus::Available) {
            Log::info("All Firebase dependencies: " + std::string(dependencyStatusName(result)));
            client().logEvent("game_start");
        } else {
            // A failed check sends no event and is not retried; the stored status keeps the
            // reason.
            Log::error("Could not resolve all Firebase dependencies: " + std::string(dependencyStatusName(result)));
        }
    });
}

// Sends the same event as a successful start-up check, so calling it after one records a second
// start.
void FbAnalytics::LogGameStart() { client().logEvent("game_start"); }

void FbAnalytics::LogSceneStart(const std::string& SceneName) {
    client().logEvent("Scene_start", AnalyticsClient::ParameterLevelName, SceneName);
}

void FbAnalytics::LogLevelWrongAnswer(const std::string& levelName) {
    client().logEvent("level_wrong_answer", AnalyticsClient::ParameterLevelName, levelName);
}

void FbAnalytics::LogAdRewardPrompt(const std::string& adUnitId) { client().logEvent("ad_reward_prompt", "ad_unit_id", adUnitId); }

// The day is widened to 64 bits so that it goes out as a whole number and not as text.
void FbAnalytics::notification(int day) { client().logEvent("daily_notification", "day_reward", std::int64_t{day}); }

void FbAnalytics::LogNotificationClick(int day) { client().logEvent("notification_click", "day_reward", std::int64_t{day}); }

void FbAnalytics::LogRewardedAdImpression(const std::string& placeholder_Name) {
    client().logEvent("RewardedAd_impression", "Placeholder_name", placeholder_Name);
}

void FbAnalytics::LoginterstAdImpression(const std::string& placeHoldername) {
    client().logEvent("InterstitialAd", "Placeholder_name", placeHoldername);
}

void FbAnalytics::LogLevelSuccess(const std::string& levelName, int) {
    client().logEvent("level_success", std::vector<AnalyticsParameter>{{AnalyticsClient::ParameterLevelName, levelName}});
}

void FbAnalytics::LogLevelFail(const std::string& levelName, int) {
    client().logEvent("level_fail", std::vector<AnalyticsParameter>{{AnalyticsClient::ParameterLevelName, levelName}});
}

void FbAnalytics::LogGameComplete(int numberOfCorrectAnswers) {
    client().logEvent("game_complete", "number_of_correct_answers", std::int64_t{numberOfCorrectAnswers});
}

void FbAnalytics::SetScreenName(const std::string& screenName) { client().setCurrentScreen(screenName, ""); }

// The line is logged first because nothing after the throw runs. The exception passes to whoever
// invoked this method.
void FbAnalytics::ThrowUncaughtException() {
    Log::info("Causing a platform crash.");
    throw std::logic_error("Uncaught exception created from UI.");
}

void FbAnalytics::LogCaughtException() {
    Log::info("Catching an logging an exception.");
    try {
        // Really thrown and caught, so the report comes from a live exception; the false below
        // marks it as non-fatal.
        throw std::logic_error("This exception should be caught");
    } catch (const std::logic_error& e) {
        CrashReporter::current().report({e.what(), false});
    }
}

// The position is fixed, not relative to the scene now running.
void FbAnalytics::next() { Engine::current().loadScene(1); }

void FbAnalytics::Register() {
    // LogLevelSuccess and LogLevelFail are not registered as handlers, so they are reachable from
    // C++ calls but not by name here.
    TypeRegistry::instance()
        .add<FbAnalytics>("FbAnalytics")
        .staticField("f_base", &FbAnalytics::f_base)
        .property<std::string>(
            "dependencyStatus", [](const FbAnalytics& a) { return std::string(dependencyStatusName(a.dependencyStatus())); },
            [](FbAnalytics&, const std::string&) {
                // The status can be read as text, but an attempt to set it raises an error instead
                // of being silently ignored.
                throw FieldError("dependencyStatus is the outcome of the start-up check; it cannot be set");
            },
            FieldInfo::Role::State)
        .handler("LogGameStart", &FbAnalytics::LogGameStart)
        .handler("LogSceneStart", &FbAnalytics::LogSceneStart)
        .handler("LogLevelWrongAnswer", &FbAnalytics::LogLevelWrongAnswer)
        .handler("LogAdRewardPrompt", &FbAnalytics::LogAdRewardPrompt)
        .handler("notification", &FbAnalytics::notification)
        .handler("LogNotificationClick", &FbAnalytics::LogNotificationClick)
        .handler("LogRewardedAdImpression", &FbAnalytics::LogRewardedAdImpression)
        .handler("LoginterstAdImpression", &FbAnalytics::LoginterstAdImpression)
        .handler("LogGameComplete", &FbAnalytics::LogGameComplete)
        .handler("SetScreenName", &FbAnalytics::SetScreenName)
        .handler("ThrowUncaughtException", &FbAnalytics::ThrowUncaughtException)
        .handler("LogCaughtException", &FbAnalytics::LogCaughtException)
        .handler("next", &FbAnalytics::next);
}

}  // namespace talon
