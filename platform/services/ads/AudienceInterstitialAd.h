#pragma once

#include <functional>
#include <string>

namespace talon {

/// An Audience Network interstitial bound to one placement. Its events are delivered through the
/// scene object registered as its callback host.
class AudienceInterstitialAd {
public:
    struct Events {
        std::function<void()> didLoad;
        std::function<void(const std::string& error)> didFailWithError;
        /// The ad is on screen.
        std::function<void()> willLogImpression;
        std::function<void()> didClick;
        std::function<void()> didClose;
    };
    virtual ~AudienceInterstitialAd() = default;
    virtual Events& events() = 0;
    virtual void registerCallbackHost(const std::string& objectName) = 0;
    virtual void loadAd() = 0;
    /// True when the ad is now on screen.
    virtual bool show() = 0;
    /// Releases the ad; no event follows.
    virtual void dispose() = 0;
};

}  // namespace talon
