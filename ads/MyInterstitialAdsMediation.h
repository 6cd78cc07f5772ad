#pragma once

#include "ads/EnumeratorName.h"

#include <array>
#include <cstdint>

namespace talon {

/// The networks an interstitial list can try. The values do not follow the declaration order; a
/// value outside 0 to 6 is tried as an AdMob interstitial.
enum class MyInterstitialAdsMediation : std::int32_t {
    EMPTY = -1,
    ADMOBINTERSTITIAL = 2,
    /// Shows nothing; the next entry is tried.
    CHARTBOOST = 4,
    /// The Unity Ads video of the network's default placement.
    UNITYADS = 1,
    APPLOVININTERSTITIAL = 3,
    FACEBOOKINTERSTITIAL = 0,
    /// Shows nothing; the next entry is tried.
    VUNGLEINTERSTITIAL = 5,
    /// The full-screen cross-promotion picture.
    INTERSTITIAL_CROSSPROMO = 6,
};

/// The enumerators in declaration order.
inline constexpr std::array<EnumeratorName, 8> myInterstitialAdsMediationNames{{
    {"EMPTY", -1},
    {"ADMOBINTERSTITIAL", 2},
    {"CHARTBOOST", 4},
    {"UNITYADS", 1},
    {"APPLOVININTERSTITIAL", 3},
    {"FACEBOOKINTERSTITIAL", 0},
    {"VUNGLEINTERSTITIAL", 5},
    {"INTERSTITIAL_CROSSPROMO", 6},
}};

}  // namespace talon
