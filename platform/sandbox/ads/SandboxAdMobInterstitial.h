#pragma once

#include "platform/sandbox/ads/SandboxAdMobFullScreen.h"
#include "platform/services/ads/AdMobInterstitialAd.h"

namespace talon {

/// A sandbox AdMob interstitial ("admob", "interstitial").
using SandboxAdMobInterstitial = SandboxAdMobFullScreen<AdMobInterstitialAd>;

}  // namespace talon
