#pragma once

#include "platform/services/ServicePort.h"
#include "platform/services/analytics/AnalyticsParameter.h"
#include "platform/services/analytics/DependencyCheck.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace talon {

/// The analytics service's client on the device.
class AnalyticsClient : public ServicePort<AnalyticsClient> {
public:
    static constexpr const char* portName = "AnalyticsClient";
    /// The service's standard parameter for a level's name.
    static constexpr const char* ParameterLevelName = "level_name";

    virtual ~AnalyticsClient() = default;

    /// Checks, and where it can fixes, what the client needs on the device; returns at once
    /// with the pending outcome.
    virtual std::shared_ptr<DependencyCheck> checkAndFixDependencies() = 0;
    /// Hands one event with its parameters (possibly none) to the service.
    virtual void logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    /// Tells the service which screen is showing; an empty class means none.
    virtual void setCurrentScreen(const std::string& screenName, const std::string& screenClass) = 0;

    void logEvent(const std::string& name) { logEvent(name, std::vector<AnalyticsParameter>{}); }
    void logEvent(const std::string& name, const std::string& parameter, const std::string& value) {
        logEvent(name, std::vector<AnalyticsParameter>{{parameter, value}});
    }
    void logEvent(const std::string& name, const std::string& parameter, std::int64_t value) {
        logEvent(name, std::vector<AnalyticsParameter>{{parameter, value}});
    }
};

}  // namespace talon
