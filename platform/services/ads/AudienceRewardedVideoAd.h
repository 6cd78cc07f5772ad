#pragma once

#include <functional>
#include <string>

namespace talon {

/// An Audience Network rewarded video bound to one placement. `rewardedVideoAdComplete` comes
/// when the player has watched it to the end, before `didClose`.
class AudienceRewardedVideoAd {
public:
    struct Events {
        std::function<void()> didLoad;
        std::function<void(const std::string& error)> didFailWithError;
        std::function<void()> willLogImpression;
        std::function<void()> didClick;
        std::function<void()> didClose;
        std::function<void()> rewardedVideoAdComplete;
    };
    virtual ~AudienceRewardedVideoAd() = default;
    virtual Events& events() = 0;
    virtual void registerCallbackHost(const std::string& objectName) = 0;
    virtual void loadAd() = 0;
    /// True when the video is now on screen.
    virtual bool show() = 0;
    virtual void dispose() = 0;
};

}  // namespace talon
