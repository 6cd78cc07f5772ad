#pragma once

#include "platform/services/ads/AdMobFullScreenAd.h"

namespace talon {

/// An AdMob interstitial: a full-screen ad with no reward.
class AdMobInterstitialAd : public AdMobFullScreenAd {
public:
    /// The handlers the SDK calls; set them before loading.
    virtual Events& events() = 0;
};

}  // namespace talon
