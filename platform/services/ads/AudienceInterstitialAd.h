#pragma once

#include "platform/services/ads/AudienceFullScreenAd.h"

namespace talon {

/// An Audience Network interstitial: a full-screen ad with no reward.
class AudienceInterstitialAd : public AudienceFullScreenAd {
public:
    virtual Events& events() = 0;
};

}  // namespace talon
