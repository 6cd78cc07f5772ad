#pragma once

#include "ads/AdapterLife.h"
#include "platform/services/ads/AudienceInterstitialAd.h"

#include <memory>
#include <string>

namespace talon {

/// The Audience Network interstitial adapter: a new interstitial object for every load. Owned
/// by the controller; receives no hooks.
class FacebookInit {
public:
    ~FacebookInit();
    std::shared_ptr<AudienceInterstitialAd> interstitialAd;
    /// Becomes true when the first interstitial has loaded, and stays true.
    bool isLoaded = false;
    /// The placement in use.
    std::string Unit_id;

    /// Initialises the SDK, disposes of the previous interstitial, and creates and loads a new
    /// one for `id` (the published test placement while in test mode).
    void Init_Fb(const std::string& id);
    /// Before the first load: starts one and returns false. After it: shows the current
    /// interstitial and returns whether it is now on screen (not while its replacement is still
    /// loading).
    bool ShowInterstitial();

    void HandleInterstitialAdDidLoad();
    void HandleInterstitialAdDidFailWithError(const std::string& error);
    /// The ad is on screen: loads the next one.
    void HandleInterstitialAdWillLogImpression();
    void HandleInterstitialAdDidClick();
    void HandleinterstitialAdDidClose();

private:
    AdapterLife life_;
};

}  // namespace talon
