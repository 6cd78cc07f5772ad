/*
 * Declares the port through which the game obtains AdMob ads: each create method takes an ad unit
 * id and returns a shared ad object, which is then loaded and destroyed through its own interface.
 */
#pragma once

#include "platform/services/ServicePort.h"
#include "platform/services/ads/AdMobBannerView.h"
#include "platform/services/ads/AdMobInterstitialAd.h"
#include "platform/services/ads/AdMobRewardedAd.h"

#include <memory>
#include <string>

namespace talon {

/// The AdMob SDK: ad objects for the game's ad units.
class AdMob : public ServicePort<AdMob> {
public:
    // Named in the error ServicePort::current() throws when no implementation is provided.
    static constexpr const char* portName = "AdMob";
    virtual ~AdMob() = default;
    virtual std::shared_ptr<AdMobInterstitialAd> createInterstitial(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<AdMobRewardedAd> createRewarded(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<AdMobBannerView> createBanner(const std::string& adUnitId, AdMobAdSize size, AdMobBannerPosition position) = 0;
};

}  // namespace talon
