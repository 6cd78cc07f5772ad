#pragma once

#include "platform/services/ads/AdMobRewardedAd.h"
#include "platform/services/ads/SandboxAdMobFullScreen.h"

namespace talon {

/// A sandbox AdMob rewarded ad ("admob", "rewarded").
using SandboxAdMobRewarded = SandboxAdMobFullScreen<AdMobRewardedAd>;

}  // namespace talon
