#pragma once

#include "platform/services/ads/AppLovin.h"

#include <memory>
#include <string>

namespace talon {

class SandboxAdWorld;
class SandboxAdSlot;

/// The sandbox AppLovin network ("applovin", kind "interstitial"; the unit of its records is the
/// SDK key). Its event messages go to the named receiver, which the game does not handle, so the
/// sandbox sends none.
class SandboxAppLovin : public AppLovin {
public:
    explicit SandboxAppLovin(std::weak_ptr<SandboxAdWorld> world) : world_(std::move(world)) {}
    void setSdkKey(const std::string& sdkKey) override { sdkKey_ = sdkKey; }
    void initializeSdk() override;
    void setUnityAdListener(const std::string& objectName) override { listener_ = objectName; }
    void preloadInterstitial() override;
    bool hasPreloadedInterstitial() const override;
    void showInterstitial() override;

    bool initialized() const { return initialized_; }
    const std::string& listener() const { return listener_; }

private:
    std::weak_ptr<SandboxAdWorld> world_;
    std::string sdkKey_;
    std::string listener_;
    bool initialized_ = false;
    std::shared_ptr<SandboxAdSlot> interstitial_;
};

}  // namespace talon
