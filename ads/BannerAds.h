#pragma once

#include "ads/MyBannerAdsMediation.h"

#include <optional>
#include <vector>

namespace talon {

/// A placement's ordered banner network list. The list is absent until the controller fills it,
/// and is then replaced as a whole, never edited in place.
struct BannerAds {
    std::optional<std::vector<MyBannerAdsMediation>> bannerDetail;
};

}  // namespace talon
