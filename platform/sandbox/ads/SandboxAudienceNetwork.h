#pragma once

#include "platform/services/ads/AudienceNetwork.h"

#include <memory>

namespace talon {

class SandboxAdWorld;

/// The sandbox Audience Network ("facebook"): every ad object it creates is an "init" of its
/// placement. Initialising the SDK itself binds no placement and is counted, not traced.
class SandboxAudienceNetwork : public AudienceNetwork {
public:
    explicit SandboxAudienceNetwork(std::weak_ptr<SandboxAdWorld> world) : world_(std::move(world)) {}
    void initialize() override { ++initializations_; }
    std::shared_ptr<AudienceInterstitialAd> createInterstitial(const std::string& placementId) override;
    std::shared_ptr<AudienceRewardedVideoAd> createRewardedVideo(const std::string& placementId) override;
    int initializations() const { return initializations_; }

private:
    std::weak_ptr<SandboxAdWorld> world_;
    int initializations_ = 0;
};

}  // namespace talon
