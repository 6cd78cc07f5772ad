#pragma once

#include "platform/services/ads/AudienceFullScreenAd.h"

#include <functional>

namespace talon {

/// An Audience Network rewarded video. `rewardedVideoAdComplete` comes when the player has
/// watched it to the end, before `didClose`.
class AudienceRewardedVideoAd : public AudienceFullScreenAd {
public:
    struct Events : AudienceFullScreenAd::Events {
        std::function<void()> rewardedVideoAdComplete;
    };
    virtual Events& events() = 0;
};

}  // namespace talon
