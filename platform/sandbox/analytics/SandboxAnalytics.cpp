/*
 * Writes analytics events as JSON lines to a data-folder file and mirrors them to the trace, both
 * under one mutex. Dependency checks are only queued when asked for; beginFrame completes them, so
 * none finishes inside the call that requested it. The service hooks keep one client and one crash
 * reporter per Runtime, publish both through its context and route the engine's exception messages
 * to the reporter.
 */
#include "platform/sandbox/analytics/SandboxAnalytics.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Trace.h"
#include "platform/runtime/Runtime.h"
#include "platform/sandbox/analytics/SandboxCrashReporter.h"
#include "platform/storage/StorageError.h"
#include "platform/storage/StorageSystem.h"

#include <map>

namespace talon {
namespace {

constexpr const char* kStatusSetting = "/analytics/dependency_status";

struct InstalledServices {
    std::unique_ptr<SandboxAnalytics> analytics;
    std::unique_ptr<SandboxCrashReporter> crashes;
};

std::map<Runtime*, InstalledServices>& installed() {
    static std::map<Runtime*, InstalledServices> m;
    return m;
}

// The map owns both objects, while the context and engine are handed a bare pointer or reference,
// so the entry must outlive their use of it.
void installSandbox(Runtime& runtime) {
    auto& services = installed()[&runtime];
    services.analytics = std::make_unique<SandboxAnalytics>();
    services.crashes = std::make_unique<SandboxCrashReporter>();
    runtime.context().provide<AnalyticsClient>(services.analytics.get());
    runtime.context().provide<CrashReporter>(services.crashes.get());
    runtime.engine().addSystem(*services.analytics);
    auto previous = runtime.engine().exceptionReporter;
    runtime.engine().exceptionReporter = [previous](const std::string& message) {
        // The reporter is looked up when an exception arrives, not captured, so with none provided
        // the message still reaches the earlier handler.
        if (CrashReporter::available()) CrashReporter::current().report({message, true});
        if (previous) previous(message);
    };
}

void uninstallSandbox(Runtime& runtime) {
    auto it = installed().find(&runtime);
    if (it == installed().end()) return;
    // The system and both ports are withdrawn before erase destroys the objects behind them.
    runtime.engine().removeSystem(*it->second.analytics);
    runtime.context().provide<AnalyticsClient>(nullptr);
    runtime.context().provide<CrashReporter>(nullptr);
    installed().erase(it);
}

}  // namespace

std::shared_ptr<DependencyCheck> SandboxAnalytics::checkAndFixDependencies() {
    auto check = std::make_shared<DependencyCheck>();
    std::lock_guard lock(mutex_);
    pending_.push_back(check);
    return check;
}

void SandboxAnalytics::beginFrame() {
    std::vector<std::shared_ptr<DependencyCheck>> due;
    {
        std::lock_guard lock(mutex_);
        // Taking the queue under the lock and completing outside it lets a completion request
        // another check without deadlocking; that one waits for the next frame.
        due.swap(pending_);
    }
    if (due.empty()) return;
    const DependencyStatus status = configuredStatus();
    for (auto& check : due) check->complete(status);
}

DependencyStatus SandboxAnalytics::configuredStatus() {
    const auto& value = Settings::current().at(kStatusSetting);
    const std::string text = value.get<std::string>();
    if (auto status = parseDependencyStatus(text)) return *status;
    Log::error(std::string("settings: ") + kStatusSetting + ": expected one of " + dependencyStatusSettingValues() + ", got \"" + text +
               "\"; the analytics check reports UnavailableOther");
    return DependencyStatus::UnavailableOther;
}

nlohmann::json SandboxAnalytics::parametersJson(const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::json out = nlohmann::json::object();
    // A repeated name keeps its last value, and an empty list gives {} rather than null.
    for (const auto& p : parameters) std::visit([&](const auto& v) { out[p.name] = v; }, p.value);
    return out;
}

void SandboxAnalytics::logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    const nlohmann::json params = parametersJson(parameters);
    const nlohmann::json line = {{"event", name}, {"params", params}};
    std::lock_guard lock(mutex_);
    try {
        // Invalid UTF-8 is replaced, because dump would otherwise throw an exception that the
        // StorageError handler does not catch.
        StorageSystem::current().data().appendLine(fileName, line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    } catch (const StorageError& e) {
        // The service drops what it cannot keep; the game goes on.
        Log::error(std::string("analytics: event \"") + name + "\" not written to " + fileName + ": " + e.what());
    }
    // Reached after a failed write too, so the trace still shows the event; holding the lock keeps
    // file and trace in the same order.
    Trace::record("analytics", line);
}

void SandboxAnalytics::setCurrentScreen(const std::string& screenName, const std::string& screenClass) {
    std::vector<AnalyticsParameter> params{{"screen_name", screenName}};
    if (!screenClass.empty()) params.push_back({"screen_class", screenClass});
    logEvent("screen_view", params);
}

RuntimeService SandboxAnalytics::service() { return {installSandbox, uninstallSandbox}; }

}  // namespace talon
