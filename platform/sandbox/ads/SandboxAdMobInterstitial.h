#pragma once

#include "platform/services/ads/AdMobInterstitialAd.h"
#include "platform/sandbox/ads/SandboxAdMobFullScreen.h"

namespace talon {

/// A sandbox AdMob interstitial ("admob", "interstitial").
using SandboxAdMobInterstitial = SandboxAdMobFullScreen<AdMobInterstitialAd>;

}  // namespace talon
