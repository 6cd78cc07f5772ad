#pragma once

#include "platform/services/ServicePort.h"

#include <string>

namespace talon {

/// The AppLovin SDK: one preloaded interstitial at a time.
class AppLovin : public ServicePort<AppLovin> {
public:
    static constexpr const char* portName = "AppLovin";
    virtual ~AppLovin() = default;
    virtual void setSdkKey(const std::string& sdkKey) = 0;
    virtual void initializeSdk() = 0;
    /// Names the scene object that receives the SDK's event messages.
    virtual void setUnityAdListener(const std::string& objectName) = 0;
    virtual void preloadInterstitial() = 0;
    virtual bool hasPreloadedInterstitial() const = 0;
    virtual void showInterstitial() = 0;
};

}  // namespace talon
