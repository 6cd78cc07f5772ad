#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/services/analytics/DependencyStatus.h"

#include <atomic>
#include <memory>
#include <string>

namespace talon {

/// The game's analytics event logger. When it starts it has the analytics client check its
/// dependencies and, once they are available, sends "game_start"; then it offers one operation
/// per event of the game's vocabulary, two crash-reporting tests and a scene switch.
class FbAnalytics : public Behaviour {
public:
    /// The most recently started logger; callers test it for a live object.
    static Ref<FbAnalytics> f_base;

    static constexpr const char* SCREEN_MAIN = "main";
    static constexpr const char* SCREEN_GAME = "game";

    /// Outcome of the start-up check; UnavailableOther until it arrives. Written by the thread
    /// that completes the check.
    DependencyStatus dependencyStatus() const { return status_->load(); }

    /// Publishes itself in f_base and starts the dependency check.
    void OnBegin() override;

    void LogGameStart();
    void LogSceneStart(const std::string& SceneName);
    void LogLevelWrongAnswer(const std::string& levelName);
    void LogAdRewardPrompt(const std::string& adUnitId);
    /// "daily_notification" with the day as a whole number.
    void notification(int day);
    void LogNotificationClick(int day);
    void LogRewardedAdImpression(const std::string& placeholder_Name);
    void LoginterstAdImpression(const std::string& placeHoldername);
    /// "level_success" with the level name only; `score` is not sent.
    void LogLevelSuccess(const std::string& levelName, int score);
    /// "level_fail" with the level name only; `score` is not sent.
    void LogLevelFail(const std::string& levelName, int score);
    void LogGameComplete(int numberOfCorrectAnswers);
    /// Tells the analytics client the current screen (no screen class).
    void SetScreenName(const std::string& screenName);

    /// Crash-reporting test: logs a line and throws an exception nothing here catches.
    void ThrowUncaughtException();
    /// Crash-reporting test: throws, catches at once and reports it as non-fatal.
    void LogCaughtException();
    /// Loads the scene at build position 1.
    void next();

    static void Register();

private:
    /// Shared with the check's continuation, which may outlive this logger.
    std::shared_ptr<std::atomic<DependencyStatus>> status_ =
        std::make_shared<std::atomic<DependencyStatus>>(DependencyStatus::UnavailableOther);
};

}  // namespace talon
