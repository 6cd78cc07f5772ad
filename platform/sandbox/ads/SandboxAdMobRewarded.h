#pragma once

#include "platform/services/ads/AdMobRewardedAd.h"
#include "platform/sandbox/ads/SandboxAdMobFullScreen.h"

namespace talon {

/// A sandbox AdMob rewarded ad ("admob", "rewarded").
using SandboxAdMobRewarded = SandboxAdMobFullScreen<AdMobRewardedAd>;

}  // namespace talon
