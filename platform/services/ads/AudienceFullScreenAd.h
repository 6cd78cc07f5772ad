#pragma once

#include <functional>
#include <string>

namespace talon {

/// What every Audience Network full-screen ad does: bound to one placement, it loads and is shown
/// over the game. Its events are delivered through the scene object registered as its callback
/// host.
class AudienceFullScreenAd {
public:
    /// The events every full-screen kind raises.
    struct Events {
        std::function<void()> didLoad;
        std::function<void(const std::string& error)> didFailWithError;
        /// The ad is on screen.
        std::function<void()> willLogImpression;
        std::function<void()> didClick;
        std::function<void()> didClose;
    };
    virtual ~AudienceFullScreenAd() = default;
    virtual void registerCallbackHost(const std::string& objectName) = 0;
    virtual void loadAd() = 0;
    /// True when the ad is now on screen.
    virtual bool show() = 0;
    /// Releases the ad; no event follows.
    virtual void dispose() = 0;
};

}  // namespace talon
