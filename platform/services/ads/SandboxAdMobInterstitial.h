#pragma once

#include "platform/services/ads/AdMobInterstitialAd.h"
#include "platform/services/ads/SandboxAdMobFullScreen.h"

namespace talon {

/// A sandbox AdMob interstitial ("admob", "interstitial").
using SandboxAdMobInterstitial = SandboxAdMobFullScreen<AdMobInterstitialAd>;

}  // namespace talon
