#pragma once

#include "platform/services/ads/AdRequest.h"

#include <functional>
#include <string>

namespace talon {

/// An AdMob rewarded ad bound to one ad unit. When the player has watched it, `userEarnedReward`
/// comes before `closed`.
class AdMobRewardedAd {
public:
    struct Events {
        std::function<void()> loaded;
        std::function<void(const std::string& message)> failedToLoad;
        std::function<void()> opening;
        std::function<void()> userEarnedReward;
        std::function<void()> closed;
    };
    virtual ~AdMobRewardedAd() = default;
    virtual Events& events() = 0;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    virtual void destroy() = 0;
};

}  // namespace talon
