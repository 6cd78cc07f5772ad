#pragma once

#include "platform/services/ads/AdMobBannerView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talon {

/// The AdMob banner adapter: a positioned banner and a top banner. A new request replaces the
/// reference to the previous banner of its kind without destroying it. Owned by the controller;
/// receives no hooks.
class AdmobBanner {
public:
    /// The positioned banner.
    std::shared_ptr<AdMobBannerView> bannerView;
    /// The top banner.
    std::shared_ptr<AdMobBannerView> bannerViewloading;
    /// The positioned banner's size, in the SDK's units.
    AdMobAdSize adSize{250, 50};

    /// A full-width banner for `adUnitId` along the top of the screen.
    void RequestBannerLoding(const std::string& adUnitId);
    /// A banner for `adUnitId` of the layout `BannerData` (width, height, x, y: whole numbers,
    /// blanks around allowed), or 250 x 50 at (30, 250) without one; in test mode without a
    /// layout, the published test unit. Throws std::invalid_argument for a layout that is not
    /// four whole numbers, and then no banner is created.
    void RequestBanner(const std::string& adUnitId, const std::optional<std::vector<std::string>>& BannerData);
    /// Hides and destroys both banners; the references stay.
    void DestroyBanner();
};

}  // namespace talon
