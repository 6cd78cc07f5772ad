#pragma once

#include "platform/sandbox/ads/SandboxAdMobFullScreen.h"
#include "platform/services/ads/AdMobRewardedAd.h"

namespace talon {

/// A sandbox AdMob rewarded ad ("admob", "rewarded").
using SandboxAdMobRewarded = SandboxAdMobFullScreen<AdMobRewardedAd>;

}  // namespace talon
