#pragma once

#include "platform/services/ads/AdMobFullScreenAd.h"

#include <functional>

namespace talon {

/// An AdMob rewarded ad. When the player has watched it, `userEarnedReward` comes before
/// `closed`.
class AdMobRewardedAd : public AdMobFullScreenAd {
public:
    struct Events : AdMobFullScreenAd::Events {
        std::function<void()> userEarnedReward;
    };
    /// The handlers the SDK calls; set them before loading.
    virtual Events& events() = 0;
};

}  // namespace talon
