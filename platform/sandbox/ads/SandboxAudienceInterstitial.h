#pragma once

#include "platform/sandbox/ads/SandboxAudienceFullScreen.h"
#include "platform/services/ads/AudienceInterstitialAd.h"

namespace talon {

/// A sandbox Audience Network interstitial ("facebook", "interstitial").
using SandboxAudienceInterstitial = SandboxAudienceFullScreen<AudienceInterstitialAd>;

}  // namespace talon
