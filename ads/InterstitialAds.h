#pragma once

#include "ads/MyInterstitialAdsMediation.h"

#include <optional>
#include <vector>

namespace talon {

/// A placement's ordered interstitial network list. The list is absent until the controller fills it,
/// and is then replaced as a whole, never edited in place.
struct InterstitialAds {
    std::optional<std::vector<MyInterstitialAdsMediation>> interstitialAndVideoDetails;
};

}  // namespace talon
