#pragma once

#include "ads/AdapterLife.h"
#include "platform/services/ads/AdMobInterstitialAd.h"

#include <memory>
#include <string>

namespace talon {

/// The AdMob interstitial adapter. Owned by the controller; receives no hooks.
class AdmobInit {
public:
    ~AdmobInit();
    /// The SDK's interstitial; absent until the first request.
    std::shared_ptr<AdMobInterstitialAd> interstitial;

    /// The same as `RequestInterstitial`.
    void initialize(const std::string& id);
    /// Creates a new interstitial for `adUnitId` (the published test unit while the controller
    /// is in test mode), registers the handlers and loads it.
    void RequestInterstitial(const std::string& adUnitId);
    /// Shows a loaded interstitial and returns true; otherwise loads it again and returns false.
    bool ShowAdmob();

    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    /// Loads the interstitial again, so that the next one is ready for the next request.
    void HandleInterstitialClosed();

private:
    AdapterLife life_;
};

}  // namespace talon
