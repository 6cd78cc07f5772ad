#pragma once

#include "platform/services/ServicePort.h"

#include <string>

namespace talon {

/// What the app knows of itself and its device: the package identifier, the operating-system
/// description ("Android OS 11 / API-30 (...)") and whether the internet is reachable.
class AppIdentity : public ServicePort<AppIdentity> {
public:
    static constexpr const char* portName = "AppIdentity";
    virtual ~AppIdentity() = default;
    virtual std::string packageId() const = 0;
    virtual std::string operatingSystem() const = 0;
    virtual bool internetReachable() const = 0;
};

/// Identity from the settings ("package_id", "os_description", "internet_reachable").
class SettingsAppIdentity : public AppIdentity {
public:
    std::string packageId() const override;
    std::string operatingSystem() const override;
    bool internetReachable() const override;
};

}  // namespace talon
