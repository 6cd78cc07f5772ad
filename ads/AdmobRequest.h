#pragma once

#include "platform/services/ads/AdRequest.h"

namespace talon {

/// The targeting keyword of every AdMob interstitial and rewarded request.
inline constexpr const char* admobTargetingKeyword = "game";

/// A new AdMob interstitial or rewarded request, carrying the targeting keyword.
AdRequest admobKeywordRequest();

}  // namespace talon
