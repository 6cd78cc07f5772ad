#pragma once

#include "ads/EnumeratorName.h"

#include <array>
#include <cstdint>

namespace talon {

/// The networks a banner list could name. No banner list is filled or read: banners always come
/// from AdMob.
enum class MyBannerAdsMediation : std::int32_t {
    EMPTY = -1,
    AdmobBanner = 0,
    FacebookBanner = 1,
    ApplovinBanner = 2,
};

/// The enumerators in declaration order.
inline constexpr std::array<EnumeratorName, 4> myBannerAdsMediationNames{{
    {"EMPTY", -1},
    {"AdmobBanner", 0},
    {"FacebookBanner", 1},
    {"ApplovinBanner", 2},
}};

}  // namespace talon
