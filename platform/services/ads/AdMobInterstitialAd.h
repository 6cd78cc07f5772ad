#pragma once

#include "platform/services/ads/AdRequest.h"

#include <functional>
#include <string>

namespace talon {

/// An AdMob interstitial bound to one ad unit. Loads on request; once loaded it can be shown
/// full screen. Its events arrive wherever the SDK delivers them.
class AdMobInterstitialAd {
public:
    struct Events {
        std::function<void()> loaded;
        std::function<void(const std::string& message)> failedToLoad;
        std::function<void()> opening;
        std::function<void()> closed;
    };
    virtual ~AdMobInterstitialAd() = default;
    /// The handlers the SDK calls; set them before loading.
    virtual Events& events() = 0;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    /// Releases the ad; no event follows.
    virtual void destroy() = 0;
};

}  // namespace talon
