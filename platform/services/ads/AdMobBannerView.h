#pragma once

#include "platform/services/ads/AdRequest.h"

namespace talon {

/// A banner's size in the SDK's units; `smart` is the full-width size of the screen.
struct AdMobAdSize {
    int width = 0;
    int height = 0;
    bool smart = false;
};

/// Where a banner sits: along the top of the screen, or with its top-left corner at (x, y) in
/// the SDK's units.
struct AdMobBannerPosition {
    bool top = false;
    int x = 0;
    int y = 0;
};

/// An AdMob banner: shown on the screen over the game once loaded, until hidden or destroyed.
class AdMobBannerView {
public:
    virtual ~AdMobBannerView() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
};

}  // namespace talon
