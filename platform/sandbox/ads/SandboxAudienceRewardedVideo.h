#pragma once

#include "platform/services/ads/AudienceRewardedVideoAd.h"
#include "platform/sandbox/ads/SandboxAudienceFullScreen.h"

namespace talon {

/// A sandbox Audience Network rewarded video ("facebook", "rewarded").
using SandboxAudienceRewardedVideo = SandboxAudienceFullScreen<AudienceRewardedVideoAd>;

}  // namespace talon
