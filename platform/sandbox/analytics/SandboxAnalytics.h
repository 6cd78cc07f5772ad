#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/services/analytics/AnalyticsClient.h"

#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

namespace talon {

struct RuntimeService;

/// The analytics client of this runtime. Every event handed to it is appended to
/// `analytics.jsonl` in the data folder ({"event": NAME, "params": {...}}) and recorded in the
/// trace as an "analytics" record. A dependency check completes on the main thread at the start
/// of the next frame, with the status the setting "/analytics/dependency_status" names. A
/// screen change is the service's "screen_view" event.
class SandboxAnalytics : public AnalyticsClient, public EngineSystem {
public:
    using AnalyticsClient::logEvent;

    std::shared_ptr<DependencyCheck> checkAndFixDependencies() override;
    void logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void setCurrentScreen(const std::string& screenName, const std::string& screenClass) override;

    /// Completes the checks asked for before this frame.
    void beginFrame() override;

    /// The data folder file the events go to.
    static constexpr const char* fileName = "analytics.jsonl";
    /// The parameters as the file and the trace show them: {name: value}.
    static nlohmann::json parametersJson(const std::vector<AnalyticsParameter>& parameters);

    /// This client, a SandboxCrashReporter, and the route from the engine's escaped exceptions
    /// to the crash reporter (chained to the reporter already set), as a service for
    /// `RuntimeOptions::services`.
    static RuntimeService service();

private:
    /// The status the settings name; a value it does not know is an error log line and
    /// UnavailableOther.
    static DependencyStatus configuredStatus();

    std::mutex mutex_;
    std::vector<std::shared_ptr<DependencyCheck>> pending_;
};

}  // namespace talon
