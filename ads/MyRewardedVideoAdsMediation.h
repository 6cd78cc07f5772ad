#pragma once

#include "ads/EnumeratorName.h"

#include <array>
#include <cstdint>

namespace talon {

/// The networks a rewarded list can try; any other value shows nothing.
enum class MyRewardedVideoAdsMediation : std::int32_t {
    EMPTY = -1,
    ADMOBREWARDEDVIDEO = 1,
    /// The Unity Ads rewarded video of the network placement "rewardedVideo".
    UNITYADSREWARDEDVIDEO = 0,
    FACEBOOKREWARDED = 2,
    /// Shows nothing; the next entry is tried.
    VUNGLEREWARDED = 3,
};

/// The enumerators in declaration order.
inline constexpr std::array<EnumeratorName, 5> myRewardedVideoAdsMediationNames{{
    {"EMPTY", -1},
    {"ADMOBREWARDEDVIDEO", 1},
    {"UNITYADSREWARDEDVIDEO", 0},
    {"FACEBOOKREWARDED", 2},
    {"VUNGLEREWARDED", 3},
}};

}  // namespace talon
