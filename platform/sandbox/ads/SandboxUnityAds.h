#pragma once

#include "platform/services/ads/UnityAds.h"

#include <map>
#include <memory>
#include <string>

namespace talon {

class SandboxAdWorld;
class SandboxAdSlot;

/// The sandbox Unity Ads network ("unityads"). Once initialised with a game id it loads its two
/// placements by itself: "video" (the default, kind "video") and "rewardedVideo" (kind
/// "rewarded"); a placement loads again after each show, and retries a failed load after
/// `retrySeconds`. Other placements are never ready.
class SandboxUnityAds : public UnityAds {
public:
    static constexpr const char* defaultPlacement = "video";
    static constexpr const char* rewardedPlacement = "rewardedVideo";
    /// Unscaled seconds before a placement whose load failed tries again.
    static constexpr double retrySeconds = 30;

    explicit SandboxUnityAds(std::weak_ptr<SandboxAdWorld> world) : world_(std::move(world)) {}
    ~SandboxUnityAds() override;
    void initialize(const std::string& gameId, bool testMode) override;
    bool isReady(const std::optional<std::string>& placement) const override;
    void show(const std::optional<std::string>& placement, std::function<void(UnityShowResult)> result) override;
    void setMetaData(const std::string& category, const std::string& key, const std::string& value) override;

    bool initialized() const { return !gameId_.empty(); }
    bool testMode() const { return testMode_; }
    /// A metadata value, "" when never set.
    std::string metaData(const std::string& category, const std::string& key) const;

private:
    std::shared_ptr<SandboxAdSlot> placement(const std::optional<std::string>& name) const;
    void watch(const std::shared_ptr<SandboxAdSlot>& slot);

    std::weak_ptr<SandboxAdWorld> world_;
    std::string gameId_;
    bool testMode_ = false;
    std::map<std::string, std::shared_ptr<SandboxAdSlot>> placements_;
    std::map<std::string, std::function<void(UnityShowResult)>> results_;
    std::map<std::string, std::string> metaData_;
};

}  // namespace talon
