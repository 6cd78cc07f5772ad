/*
 * Abstract entry point to the ad network: callers initialize it, then ask for an ad object by
 * placement id. The ads come back as shared pointers to interfaces, so callers never depend on the
 * concrete ad classes.
 */
#pragma once

#include "platform/services/ServicePort.h"
#include "platform/services/ads/AudienceInterstitialAd.h"
#include "platform/services/ads/AudienceRewardedVideoAd.h"

#include <memory>
#include <string>

namespace talon {

/// The Facebook Audience Network SDK: ad objects for placements.
class AudienceNetwork : public ServicePort<AudienceNetwork> {
public:
    static constexpr const char* portName = "AudienceNetwork";
    virtual ~AudienceNetwork() = default;
    virtual void initialize() = 0;
    virtual std::shared_ptr<AudienceInterstitialAd> createInterstitial(const std::string& placementId) = 0;
    virtual std::shared_ptr<AudienceRewardedVideoAd> createRewardedVideo(const std::string& placementId) = 0;
};

}  // namespace talon
