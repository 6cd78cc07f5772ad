#pragma once

#include "platform/sandbox/ads/SandboxAudienceFullScreen.h"
#include "platform/services/ads/AudienceRewardedVideoAd.h"

namespace talon {

/// A sandbox Audience Network rewarded video ("facebook", "rewarded").
using SandboxAudienceRewardedVideo = SandboxAudienceFullScreen<AudienceRewardedVideoAd>;

}  // namespace talon
