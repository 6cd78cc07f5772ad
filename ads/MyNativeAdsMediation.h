#pragma once

#include "ads/EnumeratorName.h"

#include <array>
#include <cstdint>

namespace talon {

/// The networks a native list can name; the list of placement 3 is filled but never read.
enum class MyNativeAdsMediation : std::int32_t {
    EMPTY = -1,
    FacebookNative = 0,
    AdmobNative = 1,
};

/// The enumerators in declaration order.
inline constexpr std::array<EnumeratorName, 3> myNativeAdsMediationNames{{
    {"EMPTY", -1},
    {"FacebookNative", 0},
    {"AdmobNative", 1},
}};

}  // namespace talon
