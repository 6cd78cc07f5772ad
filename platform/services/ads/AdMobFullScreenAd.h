#pragma once

#include "platform/services/ads/AdRequest.h"

#include <functional>
#include <string>

namespace talon {

/// What every AdMob full-screen ad does: bound to one ad unit, it loads on request and, once
/// loaded, can be shown over the game. Its events arrive wherever the SDK delivers them.
class AdMobFullScreenAd {
public:
    /// The events every full-screen kind raises.
    struct Events {
        std::function<void()> loaded;
        std::function<void(const std::string& message)> failedToLoad;
        std::function<void()> opening;
        std::function<void()> closed;
    };
    virtual ~AdMobFullScreenAd() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    /// Releases the ad; no event follows.
    virtual void destroy() = 0;
};

}  // namespace talon
