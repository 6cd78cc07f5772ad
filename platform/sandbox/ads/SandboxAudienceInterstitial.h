#pragma once

#include "platform/services/ads/AudienceInterstitialAd.h"
#include "platform/sandbox/ads/SandboxAudienceFullScreen.h"

namespace talon {

/// A sandbox Audience Network interstitial ("facebook", "interstitial").
using SandboxAudienceInterstitial = SandboxAudienceFullScreen<AudienceInterstitialAd>;

}  // namespace talon
