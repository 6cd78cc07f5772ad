#pragma once

#include "ads/MyRewardedVideoAdsMediation.h"

#include <optional>
#include <vector>

namespace talon {

/// A placement's ordered rewarded-video network list. The list is absent until the controller fills it,
/// and is then replaced as a whole, never edited in place.
struct RewardedAds {
    std::optional<std::vector<MyRewardedVideoAdsMediation>> RewardedVideoDetails;
};

}  // namespace talon
