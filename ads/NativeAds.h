#pragma once

#include "ads/MyNativeAdsMediation.h"

#include <optional>
#include <vector>

namespace talon {

/// A placement's ordered native network list. The list is absent until the controller fills it,
/// and is then replaced as a whole, never edited in place.
struct NativeAds {
    std::optional<std::vector<MyNativeAdsMediation>> NativeDetails;
};

}  // namespace talon
