#pragma once

#include "platform/services/ads/AdMob.h"

#include <memory>
#include <vector>

namespace talon {

class SandboxAdWorld;
class SandboxAdMobBanner;

/// The sandbox AdMob network ("admob"): every ad object it creates is an "init" of its unit. A
/// banner stays with the network, and on the screen, until it is destroyed, whether or not the
/// game still holds it.
class SandboxAdMob : public AdMob {
public:
    explicit SandboxAdMob(std::weak_ptr<SandboxAdWorld> world) : world_(std::move(world)) {}
    std::shared_ptr<AdMobInterstitialAd> createInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<AdMobRewardedAd> createRewarded(const std::string& adUnitId) override;
    std::shared_ptr<AdMobBannerView> createBanner(const std::string& adUnitId, AdMobAdSize size, AdMobBannerPosition position) override;
    /// The banners not destroyed yet, oldest first.
    std::vector<std::shared_ptr<SandboxAdMobBanner>> banners() const;

private:
    std::weak_ptr<SandboxAdWorld> world_;
    std::vector<std::shared_ptr<SandboxAdMobBanner>> banners_;
};

}  // namespace talon
